// The walk view's minimap: the virtual-stage picture of the storey the walker is on, without its
// frame, with a mark where the walker stands and an arrow the way it faces.

import { generationUrl } from "./api.js";

const SIDE = 180;

export class WalkMinimap {
  constructor(canvas) {
    this.canvas = canvas;
    this.pictures = [];
    this.generation = null;
    this.last = "";
    // Read by the page's tests: the walker's cell as last drawn.
    this.drawnCell = null;
  }

  // The pictures of generation's storeys (each its own, so a storey fills the map).
  show(generation) {
    this.generation = generation;
    this.last = "";
    this.drawnCell = null;
    this.pictures = generation.storeys.map((_, storey) => {
      const image = new Image();
      image.src = generationUrl(generation.id, "png", { stage: "virtual", storey });
      image.addEventListener("load", () => { this.last = ""; });
      return image;
    });
  }

  draw(walker) {
    const g = this.generation;
    if (!g || !walker) return;
    const image = this.pictures[walker.storey];
    const storey = g.storeys[walker.storey];
    if (!image || !storey || !image.complete || image.naturalWidth === 0) return;
    const key = `${walker.storey}:${walker.x.toFixed(2)}:${walker.y.toFixed(2)}:${walker.heading.toFixed(2)}`;
    if (key === this.last) return;
    this.last = key;
    const margin = g.pictureMargin || 0;
    const cell = g.pixelsPerCell;
    const scale = Math.min(SIDE / storey.width, SIDE / storey.height);
    const width = Math.round(storey.width * scale);
    const height = Math.round(storey.height * scale);
    if (this.canvas.width !== width || this.canvas.height !== height) {
      this.canvas.width = width;
      this.canvas.height = height;
    }
    const ctx = this.canvas.getContext("2d");
    ctx.imageSmoothingEnabled = false;
    ctx.drawImage(image, margin, margin, storey.width * cell, storey.height * cell, 0, 0, width, height);
    // Cell (x, y) is drawn north up, row 0 at the bottom; a cell's centre is at x + 0.5.
    const px = (walker.x + 0.5) * scale;
    const py = (storey.height - walker.y - 0.5) * scale;
    const reach = Math.max(6, scale * 1.6);
    const dx = Math.sin(walker.heading);
    const dy = -Math.cos(walker.heading);
    ctx.lineWidth = 2;
    ctx.strokeStyle = "#ffffff";
    ctx.fillStyle = "#ff2fb4";
    ctx.beginPath();
    ctx.moveTo(px + dx * reach, py + dy * reach);
    ctx.lineTo(px - dy * reach * 0.55 - dx * reach * 0.4, py + dx * reach * 0.55 - dy * reach * 0.4);
    ctx.lineTo(px + dy * reach * 0.55 - dx * reach * 0.4, py - dx * reach * 0.55 - dy * reach * 0.4);
    ctx.closePath();
    ctx.fill();
    ctx.stroke();
    this.drawnCell = { storey: walker.storey, x: Math.round(walker.x), y: Math.round(walker.y), px, py };
    this.canvas.title = `you are on storey ${walker.storey}, cell (${Math.round(walker.x)}, ${Math.round(walker.y)})`;
  }
}
