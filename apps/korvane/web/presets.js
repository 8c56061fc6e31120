// The presets offered by the page: the settings files the documentation gives as examples, and
// those the user saved in this browser (local storage).

const SAVED_KEY = "korvane-workbench-presets";

export const DOCUMENTED_PRESETS = [
  {
    name: "documented example: two storeys with rooms (Meshes3D)",
    settings: {
      generator: { MapWidth: 8, MapHeight: 6, seed: 42, useSeed: true, mapDimensionsType: "THREE_DEE",
        numberOfStoreys: 2, multiStorey: true, printTimings: false },
      virtualMapGenerator: { kind: "Digging", createStartAndEnd: true, forceStartAndEndInRooms: false,
        minimumDistanceBetweenStartAndEnd: 50, maximumDistanceBetweenStartAndEnd: 100, algorithmChoice: "HuntAndKill",
        directionChangeModifier: 30, sparsenessModifier: 20, openDeadEndModifier: 40, createRooms: true, minRooms: 1,
        maxRooms: 3, minRoomWidth: 2, maxRoomWidth: 3, minRoomHeight: 2, maxRoomHeight: 3,
        forceRoomTransversal: false, doorsDensityModifier: 30 },
      interpreter: { kind: "Standard", drawRocks: true, drawWallCorners: false, drawDoors: true,
        createColumnsInRooms: false, randomOrientations: false, useDirectionalFloors: true,
        isolateDirectionalWallsForRooms: false, usePerimeter: false, internalPerimeter: false,
        addCeilingToCorridors: true, addCeilingToRooms: true },
      physicalMap: { kind: "Meshes3D", enabledBatching: false, createPlayer: false, createEntranceAndExit: true,
        mapPlaneOrientation: "XZ", manualTileSizes: false, storeySeparationHeight: 1.0,
        corridorFloorVariations: [{ choice: "Korvane_Resources/3D/StandardMap/DefaultCorridorFloor", weight: 2 }] },
    },
  },
];

export function savedPresets() {
  try {
    const saved = JSON.parse(localStorage.getItem(SAVED_KEY) || "[]");
    return Array.isArray(saved) ? saved.filter((p) => p && typeof p.name === "string" && p.settings) : [];
  } catch {
    return [];  // a damaged entry offers nothing rather than breaking the page
  }
}

// Saves settings under name, replacing a saved preset of that name.
export function savePreset(name, settings) {
  const saved = savedPresets().filter((p) => p.name !== name);
  saved.push({ name, settings });
  localStorage.setItem(SAVED_KEY, JSON.stringify(saved));
}
