// The 3D view of the built dungeon: the generation's binary glTF in three.js, with an orbit
// camera around the map and a first-person walk (W A S D or the arrow keys, drag or pointer
// lock to look) starting at the entrance.

import * as THREE from "three";
import { GLTFLoader } from "three/addons/loaders/GLTFLoader.js";
import { OrbitControls } from "three/addons/controls/OrbitControls.js";

// Of a grid cell's width, above the floor.
const EYE_HEIGHT = 0.45;
const WALK_SPEED = 2.5;

export class DungeonView {
  constructor(canvas, status) {
    this.canvas = canvas;
    this.status = status;
    // The drawing buffer is kept so that the page's tests can read what was drawn.
    this.renderer = new THREE.WebGLRenderer({ canvas, antialias: true, preserveDrawingBuffer: true });
    this.renderer.setPixelRatio(1);
    this.scene = new THREE.Scene();
    this.scene.background = new THREE.Color(0x1b1d22);
    this.scene.add(new THREE.HemisphereLight(0xffffff, 0x444455, 2.2));
    const sun = new THREE.DirectionalLight(0xffffff, 1.5);
    sun.position.set(3, 10, 6);
    this.scene.add(sun);
    this.camera = new THREE.PerspectiveCamera(60, canvas.width / canvas.height, 0.05, 2000);
    this.orbit = new OrbitControls(this.camera, canvas);
    this.mode = "orbit";
    this.keys = new Set();
    this.yaw = 0;
    this.pitch = 0;
    this.map = null;
    this.clock = new THREE.Clock();
    this.frames = 0;
    canvas.addEventListener("keydown", (e) => { this.keys.add(e.code); if (this.mode === "walk") e.preventDefault(); });
    canvas.addEventListener("keyup", (e) => this.keys.delete(e.code));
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

  // cellsAcross: the width of the map in grid cells, which gives the size of one cell.
  async load(url, cellsAcross) {
    this.cellsAcross = Math.max(1, cellsAcross || 1);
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

  setMode(mode) {
    this.mode = mode;
    this.orbit.enabled = mode === "orbit";
    if (!this.box || this.box.isEmpty()) return;
    const center = this.box.getCenter(new THREE.Vector3());
    const size = this.box.getSize(new THREE.Vector3());
    if (mode === "orbit") {
      const reach = Math.max(size.x, size.y, size.z, 1);
      this.camera.position.set(center.x + reach * 0.6, center.y + reach * 0.9, center.z + reach * 0.9);
      this.orbit.target.copy(center);
      this.orbit.update();
    } else {
      const start = this.entrance || center;
      const cell = Math.max(size.x, size.z) / this.cellsAcross;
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
    const cell = this.box ? Math.max(this.box.max.x - this.box.min.x, this.box.max.z - this.box.min.z) / this.cellsAcross : 1;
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
    this.renderer.render(this.scene, this.camera);
    this.frames++;
  }
}
