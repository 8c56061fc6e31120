// The pictures of the current generation's stage, one per storey (or one for the whole map
// where the stage is drawn as a whole), and what hovering over a cell tells: its position, its
// pieces (the instance list of the stage's dump) and the room it lies in.

import { generationUrl, queued } from "./api.js";

// Dumps of larger maps are not fetched for hovering.
const HOVER_CELL_LIMIT = 300000;

function roomAt(storey, x, y) {
  if (!Array.isArray(storey.rooms)) return null;
  // A room spans its floor positions from the left corner, with the passages between them.
  return storey.rooms.find((r) => x >= r.leftCorner[0] && x <= r.leftCorner[0] + 2 * r.Width - 2 &&
    y >= r.leftCorner[1] && y <= r.leftCorner[1] + 2 * r.Height - 2) || null;
}

export class StoreyPreview {
  constructor(container, info) {
    this.container = container;
    this.info = info;
    this.dumps = new Map();
    this.generation = null;
  }

  show(generation, stage) {
    this.generation = generation;
    this.stage = stage;
    this.container.replaceChildren();
    const stageInfo = generation.stages[stage];
    if (!stageInfo || !stageInfo.available) {
      this.container.textContent = stageInfo && stageInfo.message ? stageInfo.message : `no ${stage} stage`;
      return;
    }
    const panels = stageInfo.eachStorey
      ? generation.storeys.map((s, i) => ({ title: `storey ${s.storey}`, storey: i }))
      : [{ title: "every storey, as built", storey: null }];
    for (const panel of panels) {
      const figure = document.createElement("figure");
      figure.className = "storey";
      const title = document.createElement("h3");
      title.textContent = panel.title;
      const img = document.createElement("img");
      img.alt = `${stage} stage, ${panel.title}`;
      img.dataset.storey = panel.storey === null ? "" : String(panel.storey);
      const params = { stage };
      if (panel.storey !== null) params.storey = panel.storey;
      img.src = generationUrl(generation.id, "png", params);
      img.addEventListener("load", () => {
        // Small maps are shown larger, side by side within the column; pixels stay square.
        const room = Math.min(480, this.container.clientWidth / panels.length - 24);
        const scale = Math.max(1, Math.floor(room / Math.max(img.naturalWidth, img.naturalHeight)));
        img.style.width = img.naturalWidth * scale + "px";
        img.style.height = img.naturalHeight * scale + "px";
      });
      if (panel.storey !== null) {
        img.addEventListener("mousemove", (event) => this.hover(img, panel.storey, event));
        img.addEventListener("mouseleave", () => { this.info.textContent = ""; });
      }
      figure.append(title, img);
      this.container.append(figure);
    }
  }

  // The dump of the stage whose cells the pictures show (built storeys are the interpreted ones).
  dumpStage() {
    return this.stage === "virtual" ? "virtual" : "interpreted";
  }

  dump() {
    const g = this.generation;
    const cells = g.storeys.reduce((n, s) => n + s.width * s.height, 0);
    if (cells > HOVER_CELL_LIMIT) return null;
    const key = g.id + ":" + this.dumpStage();
    if (!this.dumps.has(key)) {
      this.dumps.clear();
      this.dumps.set(key, queued(generationUrl(g.id, "dump", { stage: this.dumpStage() }))
        .then((r) => r.json()).catch(() => null));
    }
    return this.dumps.get(key);
  }

  // The grid cell under the mouse: each cell is a square of pixelsPerCell picture pixels, north up,
  // inside a frame of pictureMargin pixels.
  cellAt(img, storey, event) {
    const s = this.generation.storeys[storey];
    const rect = img.getBoundingClientRect();
    const margin = this.generation.pictureMargin || 0;
    const px = ((event.clientX - rect.left) / rect.width) * img.naturalWidth - margin;
    const py = ((event.clientY - rect.top) / rect.height) * img.naturalHeight - margin;
    const cell = this.generation.pixelsPerCell;
    const rows = (img.naturalHeight - 2 * margin) / cell;
    const x = Math.floor(px / cell);
    const y = rows - 1 - Math.floor(py / cell);
    if (x < 0 || y < 0 || x >= s.width || y >= s.height) return null;
    return { x, y };
  }

  async hover(img, storey, event) {
    const cell = this.cellAt(img, storey, event);
    if (!cell) return;
    const where = `storey ${storey}, cell (${cell.x}, ${cell.y})` +
      (cell.x % 2 === 1 && cell.y % 2 === 1 ? `, floor position (${(cell.x - 1) / 2}, ${(cell.y - 1) / 2})` : "");
    this.info.textContent = where;
    const pending = this.dump();
    if (!pending) {
      this.info.textContent = where + "\n(pieces and rooms are shown for smaller maps)";
      return;
    }
    const dump = await pending;
    if (!dump || this.info.textContent !== where) return;
    const s = dump.storeys[storey];
    const instances = s.cells[cell.x][cell.y];
    const pieces = instances.length ? instances.map(([type, dir]) => `${type} ${dir}`).join(", ") : "none";
    const room = roomAt(s, cell.x, cell.y);
    this.info.textContent = `${where}\npieces: ${pieces}\nroom: ${room ? "room " + room.sequentialId : "none"}`;
  }
}
