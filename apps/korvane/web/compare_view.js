// The compare view: a generation kept as "A" beside the one the page shows now ("B"), each as a
// picture of the chosen stage with its settings' seed, and their metrics (the figures
// "korvane batch" prints, by the same names) in one table that marks every figure that differs.
// A's pictures are fetched when it is kept, so they stay when the server has let it go.

import { generationUrl, queued } from "./api.js";
import { element } from "./dom.js";

const STAGES = ["virtual", "interpreted", "built"];

// Whole numbers as they are; shares and ratios to three decimals.
export function formatMetric(value) {
  if (typeof value !== "number") return "–";
  return Number.isInteger(value) ? String(value) : value.toFixed(3);
}

// B − A, signed, or "" when they are the same.
export function metricDifference(a, b) {
  if (typeof a !== "number" || typeof b !== "number" || a === b) return "";
  const d = b - a;
  const text = Number.isInteger(a) && Number.isInteger(b) ? String(Math.abs(d)) : Math.abs(d).toFixed(3);
  return (d > 0 ? "+" : "−") + text;
}

export class CompareView {
  constructor(container) {
    this.container = container;
    this.kept = null;
  }

  get active() {
    return this.kept !== null;
  }

  // Keeps generation (with the settings that made it) as A, its pictures fetched now.
  async keep(generation, label) {
    const pictures = {};
    for (const stage of STAGES) {
      if (!generation.stages[stage] || !generation.stages[stage].available) continue;
      try {
        const response = await queued(generationUrl(generation.id, "png", { stage }));
        pictures[stage] = URL.createObjectURL(await response.blob());
      } catch {
        // A stage whose picture cannot be had is shown as missing.
      }
    }
    this.forget();
    this.kept = { generation, label, pictures };
  }

  forget() {
    if (this.kept) for (const url of Object.values(this.kept.pictures)) URL.revokeObjectURL(url);
    this.kept = null;
    this.container.replaceChildren();
    this.container.hidden = true;
  }

  side(name, label, generation, src, stage) {
    const title = element("h3", { text: `${name}: ${label}` });
    const figure = element("figure", { class: "compare-side", "data-side": name }, title);
    if (src) {
      figure.append(element("img", { src, alt: `${name}: ${stage} stage of seed ${generation.seed}` }));
    } else {
      figure.append(element("p", { class: "compare-missing", text: `no ${stage} stage for ${name}` }));
    }
    return figure;
  }

  // Shows A beside generation (B) at stage; labelB names what B is.
  show(generation, stage, labelB) {
    if (!this.kept) return;
    const a = this.kept.generation;
    const b = generation;
    const srcB = b.stages[stage] && b.stages[stage].available ? generationUrl(b.id, "png", { stage }) : null;
    const sides = element("div", { class: "compare-sides" },
      this.side("A", this.kept.label, a, this.kept.pictures[stage], stage),
      this.side("B", labelB, b, srcB, stage));
    const names = Object.keys(a.metrics || {});
    for (const name of Object.keys(b.metrics || {})) if (!names.includes(name)) names.push(name);
    const body = element("tbody");
    let differing = 0;
    for (const name of names) {
      const va = (a.metrics || {})[name];
      const vb = (b.metrics || {})[name];
      const difference = metricDifference(va, vb);
      if (difference) differing++;
      const row = element("tr", { class: difference ? "differs" : null, "data-metric": name },
        element("th", { scope: "row", text: name }),
        element("td", { text: formatMetric(va) }),
        element("td", { text: formatMetric(vb) }),
        element("td", { class: difference.startsWith("+") ? "more" : difference ? "less" : null, text: difference }));
      body.append(row);
    }
    const table = element("table", { class: "compare-metrics" },
      element("caption", { text: differing ? `metrics: ${differing} differ (marked)` : "metrics: all the same" }),
      element("thead", {}, element("tr", {},
        element("th", { scope: "col", text: "metric" }), element("th", { scope: "col", text: "A" }),
        element("th", { scope: "col", text: "B" }), element("th", { scope: "col", text: "B − A" }))),
      body);
    this.container.replaceChildren(element("h2", { text: "compare" }), sides, table);
    this.container.hidden = false;
  }
}
