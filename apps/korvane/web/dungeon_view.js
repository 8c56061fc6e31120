// The 3D view of the built dungeon: the generation's binary glTF in three.js, with an orbit
// camera around the map and a first-person walk (W A S D or the arrow keys, drag or pointer
// lock to look) starting at the entrance. The walk is seen as in the game: lit by a light the
// walker carries and fogged in the look's colour (a level's theme, or the renderer's defaults),
// distances in grid cells.

import * as THREE from "three";
import { GLTFLoader } from "three/addons/loaders/GLTFLoader.js";
import { OrbitControls } from "three/addons/controls/OrbitControls.js";

// Of a grid cell's width, above the floor.
const EYE_HEIGHT = 0.45;
const WALK_SPEED = 2.5;
const ORBIT_BACKGROUND = 0x1b1d22;
const WALK_KEYS = new Set(["KeyW", "KeyA", "KeyS", "KeyD", "ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight"]);
// How bright the carried light is at arm's length, and how much of the ambient share reaches the walls.
const CARRIED_INTENSITY = 3.2;
const AMBIENT_SHARE = 0.55;

export class DungeonView {
  constructor(canvas, status) {
    this.canvas = canvas;
    this.status = status;
    // The drawing buffer is kept so that the page's tests can read what was drawn.
    this.renderer = new THREE.WebGLRenderer({ canvas, antialias: true, preserveDrawingBuffer: true });
    this.renderer.setPixelRatio(1);
    this.scene = new THREE.Scene();
    this.scene.background = new THREE.Color(ORBIT_BACKGROUND);
    // Orbit: daylight from above. Walk: the look's ambient share and the light the walker carries.
    this.sky = new THREE.HemisphereLight(0xffffff, 0x444455, 2.2);
    this.sun = new THREE.DirectionalLight(0xffffff, 1.5);
    this.sun.position.set(3, 10, 6);
    this.ambient = new THREE.AmbientLight(0xffffff, 0);
    this.carried = new THREE.PointLight(0xffffff, 0, 0, 1);
    this.scene.add(this.sky, this.sun, this.ambient, this.carried);
    this.look = null;
    this.camera = new THREE.PerspectiveCamera(60, canvas.width / canvas.height, 0.05, 2000);
    this.orbit = new OrbitControls(this.camera, canvas);
    this.mode = "orbit";
    this.keys = new Set();
    this.yaw = 0;
    this.pitch = 0;
    this.map = null;
    this.clock = new THREE.Clock();
    this.frames = 0;
    // The walk keys move the walker rather than scroll the page; every other key, Tab among them,
    // does what it always does, so the keyboard can leave the view.
    canvas.addEventListener("keydown", (e) => {
      if (!WALK_KEYS.has(e.code)) return;
      this.keys.add(e.code);
      if (this.mode === "walk") e.preventDefault();
    });
    canvas.addEventListener("keyup", (e) => this.keys.delete(e.code));
    // A key held while the focus leaves sends its keyup elsewhere: the walker stops.
    canvas.addEventListener("blur", () => this.keys.clear());
    canvas.addEventListener("mousemove", (e) => {
      if (this.mode !== "walk") return;
      if (document.pointerLockElement !== canvas && !(e.buttons & 1)) return;
      this.turn(e.movementX, e.movementY);
    });
    canvas.addEventListener("dblclick", () => {
      if (this.mode === "walk" && canvas.requestPointerLock) canvas.requestPointerLock();
    });
    this.renderer.setAnimationLoop(() => this.frame());
  }

  // cellsAcross: the width of the map in grid cells, which gives the size of one cell; starts: each
  // storey's entrance cell, which places the walker on the grid.
  async load(url, cellsAcross, starts = []) {
    this.cellsAcross = Math.max(1, cellsAcross || 1);
    this.starts = starts;
    this.status.textContent = "loading the glTF...";
    const response = await fetch(url);
    if (!response.ok) {
      let message = `HTTP ${response.status}`;
      try { message = (await response.json()).error.message; } catch {}
      throw new Error(message);
    }
    const bytes = await response.arrayBuffer();
    if (url.startsWith("blob:")) URL.revokeObjectURL(url);
    const gltf = await new GLTFLoader().parseAsync(bytes, "");
    if (this.map) this.scene.remove(this.map);
    this.map = gltf.scene;
    this.step = 0;
    this.scene.add(this.map);
    const box = new THREE.Box3().setFromObject(this.map);
    this.box = box;
    this.entrance = null;
    this.map.traverse((o) => { if (o.name === "Entrance") this.entrance = o.getWorldPosition(new THREE.Vector3()); });
    let meshes = 0;
    this.map.traverse((o) => { if (o.isMesh) meshes++; });
    this.status.textContent = `${meshes} meshes, ${bytes.byteLength} bytes of glTF`;
    this.setMode(this.mode);
  }

  // The size of one grid cell in the scene. The pieces stand on the grid, so it is the step that
  // separates most neighbouring piece positions; without pieces, the map's width over its cells.
  cellSize() {
    if (this.step) return this.step;
    const values = new Set();
    const position = new THREE.Vector3();
    if (this.map) {
      this.map.traverse((o) => {
        if (!o.parent || !/^(StaticMap|DynamicMap)$/.test(o.parent.name)) return;
        o.getWorldPosition(position);
        values.add(Math.round(position.x * 1e4) / 1e4);
        values.add(Math.round(position.z * 1e4) / 1e4);
      });
    }
    const sorted = [...values].sort((a, b) => a - b);
    const steps = new Map();
    for (let i = 1; i < sorted.length; i++) {
      const step = Math.round((sorted[i] - sorted[i - 1]) * 1e3) / 1e3;
      if (step > 0) steps.set(step, (steps.get(step) || 0) + 1);
    }
    let best = 0;
    for (const [step, count] of steps) if (!best || count > steps.get(best)) best = step;
    if (best) this.step = best;
    return best || (this.box && !this.box.isEmpty() ? (this.box.max.x - this.box.min.x) / this.cellsAcross : 1);
  }

  // look: { lightColor, lightRange, ambient, fogColor, fogStart, fogEnd } (colours "#rrggbb",
  // distances in grid cells), for the walk.
  setLook(look) {
    this.look = look;
    this.applyLight();
  }

  applyLight() {
    const walking = this.mode === "walk" && this.look;
    this.sky.visible = !walking;
    this.sun.visible = !walking;
    this.ambient.visible = Boolean(walking);
    this.carried.visible = Boolean(walking);
    if (!walking) {
      this.scene.fog = null;
      this.scene.background = new THREE.Color(ORBIT_BACKGROUND);
      return;
    }
    const cell = this.cellSize();
    const look = this.look;
    this.ambient.color.set(0xffffff);
    this.ambient.intensity = look.ambient * AMBIENT_SHARE;
    this.carried.color.set(look.lightColor);
    this.carried.intensity = CARRIED_INTENSITY;
    this.carried.distance = look.lightRange * cell;
    this.scene.fog = new THREE.Fog(look.fogColor, look.fogStart * cell, look.fogEnd * cell);
    this.scene.background = new THREE.Color(look.fogColor);
  }

  // Where the walker stands: the storey (by height) and its position in grid cells (x east,
  // y north, as the pictures are drawn), and the way it faces (radians from north, clockwise).
  walker() {
    if (!this.box || this.box.isEmpty() || !this.starts.length) return null;
    const cell = this.cellSize();
    const p = this.camera.position;
    const storeys = this.starts.length;
    const height = (this.box.max.y - this.box.min.y) / storeys;
    const storey = Math.min(storeys - 1, Math.max(0, Math.floor((p.y - this.box.min.y) / Math.max(height, 1e-6))));
    return { storey, x: p.x / cell, y: -p.z / cell, heading: -this.yaw };
  }

  // The centre of a grid cell in the scene: cell (0, 0) at the origin, the glTF's z against the grid's y.
  pointOfCell(x, y) {
    const cell = this.cellSize();
    return new THREE.Vector3(x * cell, 0, -y * cell);
  }

  setMode(mode) {
    this.mode = mode;
    this.orbit.enabled = mode === "orbit";
    this.applyLight();
    if (!this.box || this.box.isEmpty()) return;
    const center = this.box.getCenter(new THREE.Vector3());
    const size = this.box.getSize(new THREE.Vector3());
    if (mode === "orbit") {
      const reach = Math.max(size.x, size.y, size.z, 1);
      this.camera.position.set(center.x + reach * 0.6, center.y + reach * 0.9, center.z + reach * 0.9);
      this.orbit.target.copy(center);
      this.orbit.update();
    } else {
      // At the entrance marker, or at the entrance cell of a map built without markers.
      const start = this.entrance || (this.starts.length ? this.pointOfCell(...this.starts[0]) : center);
      const cell = this.cellSize();
      this.camera.position.set(start.x, this.floorUnder(start) + EYE_HEIGHT * cell, start.z);
      // Face the longest open way out of the entrance.
      this.pitch = 0;
      this.yaw = [0, Math.PI / 2, Math.PI, (3 * Math.PI) / 2]
        .map((yaw) => ({ yaw, free: this.freeAhead(yaw) }))
        .reduce((best, way) => (way.free > best.free ? way : best)).yaw;
      this.applyLook();
      this.canvas.focus();
    }
  }

  // The top of the lowest surface under a point: the floor, below any ceiling.
  floorUnder(point) {
    const ray = new THREE.Raycaster(new THREE.Vector3(point.x, this.box.max.y + 1, point.z), new THREE.Vector3(0, -1, 0));
    const hits = ray.intersectObject(this.map, true);
    return hits.length ? hits[hits.length - 1].point.y : this.box.min.y;
  }

  // The distance from the camera to the first surface in the horizontal direction of yaw
  // (Infinity when nothing is there).
  freeAhead(yaw = this.yaw) {
    const direction = new THREE.Vector3(-Math.sin(yaw), 0, -Math.cos(yaw));
    const hits = new THREE.Raycaster(this.camera.position, direction).intersectObject(this.map, true);
    return hits.length ? hits[0].distance : Infinity;
  }

  // Moves the camera along direction unless a wall stands closer than a fifth of a cell.
  walk(direction, step) {
    const cell = this.cellSize();
    const ray = new THREE.Raycaster(this.camera.position, direction, 0, step + cell * 0.2);
    const blocked = this.map && ray.intersectObject(this.map, true).some((hit) => hit.face);
    if (!blocked) this.camera.position.addScaledVector(direction, step);
  }

  turn(dx, dy) {
    this.yaw -= dx * 0.004;
    this.pitch = Math.max(-1.4, Math.min(1.4, this.pitch - dy * 0.004));
    this.applyLook();
  }

  applyLook() {
    this.camera.rotation.set(this.pitch, this.yaw, 0, "YXZ");
  }

  frame() {
    const dt = Math.min(this.clock.getDelta(), 0.1);
    if (this.mode === "walk") {
      const forward = (this.keys.has("KeyW") || this.keys.has("ArrowUp") ? 1 : 0) -
        (this.keys.has("KeyS") || this.keys.has("ArrowDown") ? 1 : 0);
      const side = (this.keys.has("KeyD") ? 1 : 0) - (this.keys.has("KeyA") ? 1 : 0);
      const turn = (this.keys.has("ArrowLeft") ? 1 : 0) - (this.keys.has("ArrowRight") ? 1 : 0);
      if (turn) { this.yaw += turn * dt * 1.8; this.applyLook(); }
      const move = new THREE.Vector3(-Math.sin(this.yaw) * forward + Math.cos(this.yaw) * side, 0,
        -Math.cos(this.yaw) * forward - Math.sin(this.yaw) * side);
      if (move.lengthSq() > 0) this.walk(move.normalize(), WALK_SPEED * dt);
    } else {
      this.orbit.update();
    }
    this.carried.position.copy(this.camera.position);
    this.renderer.render(this.scene, this.camera);
    this.frames++;
    if (this.onFrame) this.onFrame(this);
  }
}
