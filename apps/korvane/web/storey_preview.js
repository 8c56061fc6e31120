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
    // The zoom of each picture (by stage and storey), kept while the settings change.
    this.zooms = new Map();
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
      const key = `${stage}:${panel.storey}`;
      const frame = document.createElement("div");
      frame.className = "zoom-frame";
      frame.tabIndex = 0;
      frame.setAttribute("aria-label", `${img.alt}: wheel, pinch or + and - to zoom, drag or the arrows to pan, 0 to reset`);
      frame.append(img);
      img.addEventListener("load", () => {
        // The whole picture fits the column at first; zooming shows its cells larger.
        const room = Math.max(120, this.container.clientWidth / panels.length - 24);
        const fit = Math.min(1, room / img.naturalWidth);
        img.style.width = Math.round(img.naturalWidth * fit) + "px";
        img.style.height = Math.round(img.naturalHeight * fit) + "px";
        frame.style.width = img.style.width;
        frame.style.height = img.style.height;
        this.applyZoom(img, key);
      });
      this.wireZoom(frame, img, key);
      if (panel.storey !== null) {
        img.addEventListener("mousemove", (event) => this.hover(img, panel.storey, event));
        img.addEventListener("mouseleave", () => { this.info.textContent = ""; });
      }
      const bar = document.createElement("div");
      bar.className = "zoom-bar";
      for (const [text, label, factor] of [["\u2212", "zoom out", 0.8], ["+", "zoom in", 1.25], ["reset", "show the whole picture", 0]]) {
        const button = document.createElement("button");
        button.type = "button";
        button.textContent = text;
        button.title = label;
        button.className = "zoom-" + (factor === 0 ? "reset" : factor > 1 ? "in" : "out");
        button.addEventListener("click", () => {
          if (factor === 0) this.zooms.delete(key);
          else this.zoomAt(img, key, factor, frame.clientWidth / 2, frame.clientHeight / 2);
          this.applyZoom(img, key);
        });
        bar.append(button);
      }
      figure.append(title, bar, frame);
      this.container.append(figure);
    }
  }

  zoomOf(key) {
    return this.zooms.get(key) || { scale: 1, x: 0, y: 0 };
  }

  // Zooms by factor about the point (px, py) of the frame, which stays where it is.
  zoomAt(img, key, factor, px, py) {
    const z = this.zoomOf(key);
    const scale = Math.min(32, Math.max(1, z.scale * factor));
    const ratio = scale / z.scale;
    this.zooms.set(key, { scale, x: px - (px - z.x) * ratio, y: py - (py - z.y) * ratio });
  }

  panBy(key, dx, dy) {
    const z = this.zoomOf(key);
    this.zooms.set(key, { ...z, x: z.x + dx, y: z.y + dy });
  }

  // Keeps the picture covering its frame, and shows it so.
  applyZoom(img, key) {
    const z = this.zoomOf(key);
    const w = img.clientWidth;
    const h = img.clientHeight;
    const x = Math.min(0, Math.max(w - w * z.scale, z.x));
    const y = Math.min(0, Math.max(h - h * z.scale, z.y));
    if (z.scale !== 1 || z.x !== 0 || z.y !== 0) this.zooms.set(key, { scale: z.scale, x, y });
    img.style.transform = z.scale === 1 ? "" : `translate(${x}px, ${y}px) scale(${z.scale})`;
    img.dataset.zoom = String(z.scale);
  }

  wireZoom(frame, img, key) {
    const at = (event) => {
      const rect = frame.getBoundingClientRect();
      return [event.clientX - rect.left, event.clientY - rect.top];
    };
    frame.addEventListener("wheel", (event) => {
      event.preventDefault();
      this.zoomAt(img, key, event.deltaY < 0 ? 1.25 : 0.8, ...at(event));
      this.applyZoom(img, key);
    }, { passive: false });
    // One pointer pans; two pinch.
    const pointers = new Map();
    let pinch = 0;
    frame.addEventListener("pointerdown", (event) => {
      pointers.set(event.pointerId, at(event));
      frame.setPointerCapture(event.pointerId);
      if (pointers.size === 2) {
        const [a, b] = [...pointers.values()];
        pinch = Math.hypot(a[0] - b[0], a[1] - b[1]);
      }
    });
    frame.addEventListener("pointermove", (event) => {
      if (!pointers.has(event.pointerId)) return;
      const before = pointers.get(event.pointerId);
      const now = at(event);
      pointers.set(event.pointerId, now);
      if (pointers.size === 1) {
        this.panBy(key, now[0] - before[0], now[1] - before[1]);
      } else if (pointers.size === 2 && pinch > 0) {
        const [a, b] = [...pointers.values()];
        const distance = Math.hypot(a[0] - b[0], a[1] - b[1]);
        this.zoomAt(img, key, distance / pinch, (a[0] + b[0]) / 2, (a[1] + b[1]) / 2);
        pinch = distance;
      }
      this.applyZoom(img, key);
    });
    const release = (event) => { pointers.delete(event.pointerId); pinch = 0; };
    frame.addEventListener("pointerup", release);
    frame.addEventListener("pointercancel", release);
    frame.addEventListener("dblclick", () => { this.zooms.delete(key); this.applyZoom(img, key); });
    frame.addEventListener("keydown", (event) => {
      const step = 40;
      const moves = { ArrowLeft: [step, 0], ArrowRight: [-step, 0], ArrowUp: [0, step], ArrowDown: [0, -step] };
      if (event.key === "+" || event.key === "=") this.zoomAt(img, key, 1.25, frame.clientWidth / 2, frame.clientHeight / 2);
      else if (event.key === "-") this.zoomAt(img, key, 0.8, frame.clientWidth / 2, frame.clientHeight / 2);
      else if (event.key === "0") this.zooms.delete(key);
      else if (moves[event.key]) this.panBy(key, ...moves[event.key]);
      else return;
      event.preventDefault();
      this.applyZoom(img, key);
    });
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
