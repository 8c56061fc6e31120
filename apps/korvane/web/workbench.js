// The workbench page: the settings form, the seed controls, live pictures of every storey as
// the settings change (debounced; one generation at a time), the stage switch, the 3D view and
// the downloads.

import { ApiError, generate, generationUrl, getJson, queued } from "./api.js";
import { SettingsForm } from "./settings_form.js";
import { StoreyPreview } from "./storey_preview.js";

const DEBOUNCE_MS = 300;
const $ = (id) => document.getElementById(id);

const state = {
  form: null,
  preview: new StoreyPreview($("storeys"), $("hover-info")),
  generation: null,
  stage: "virtual",
  seeds: [],
  timer: 0,
  // Bumped for every change, so an older answer never replaces a newer one.
  asked: 0,
  view: null,
};
// Read by the browser test: the number of generations shown and whether one is under way.
window.workbench = { shown: 0, busy: false, state };

function setStatus(text) {
  $("status").textContent = text;
}

function showLog(lines) {
  $("log").replaceChildren(...lines.map(([level, text]) => {
    const li = document.createElement("li");
    li.className = level;
    li.textContent = `${level}: ${text}`;
    return li;
  }));
}

function showError(error) {
  const general = $("general-error");
  if (error instanceof ApiError && state.form.showError(error.key, error.message)) {
    general.hidden = true;
  } else {
    general.textContent = error.message;
    general.hidden = false;
  }
  showLog(error.log || []);
}

function seedInput() {
  return state.form.input("generator.seed");
}

function syncSeedBar() {
  const field = seedInput();
  if (field) $("seed").value = field.value;
  $("previous-seed").disabled = state.seeds.length === 0;
}

function setSeed(value, remember = true) {
  const field = seedInput();
  if (!field) return;
  if (remember && field.value !== "" && Number(field.value) !== value) state.seeds.push(Number(field.value));
  field.value = String(value);
  const useSeed = state.form.input("generator.useSeed");
  if (useSeed) useSeed.checked = true;
  syncSeedBar();
  changed();
}

function changed() {
  clearTimeout(state.timer);
  state.asked++;
  window.workbench.busy = true;
  state.timer = setTimeout(regenerate, DEBOUNCE_MS);
}

async function regenerate() {
  const asked = state.asked;
  const settings = state.form.read();
  setStatus("generating...");
  try {
    // Settings changed again while this one waited for its turn are not generated.
    const generation = await generate(settings, () => asked === state.asked);
    if (asked !== state.asked) return;
    state.form.clearErrors();
    $("general-error").hidden = true;
    state.generation = generation;
    $("storeys").classList.remove("stale");
    showGeneration();
  } catch (error) {
    if (asked !== state.asked) return;
    state.form.clearErrors();
    setStatus(`not generated (HTTP ${error.status || "error"}): the pictures below are of the last generation`);
    $("storeys").classList.add("stale");
    showError(error);
  } finally {
    if (asked === state.asked) window.workbench.busy = false;
  }
}

function showGeneration() {
  const g = state.generation;
  for (const input of document.querySelectorAll("input[name=stage]")) {
    input.disabled = !g.stages[input.value].available;
    input.parentElement.title = g.stages[input.value].message || "";
  }
  if (!g.stages[state.stage].available) {
    state.stage = "virtual";
    document.querySelector("input[name=stage][value=virtual]").checked = true;
  }
  state.preview.show(g, state.stage);
  $("used-seed").textContent = `used seed ${g.seed}`;
  $("summary").replaceChildren(...g.storeys.map((s) => {
    const li = document.createElement("li");
    li.textContent = s.summary;
    return li;
  }));
  showLog(g.log);
  const warnings = g.log.filter(([level]) => level !== "info").length;
  setStatus(`generation ${g.id}: ${g.storeys.length} storey(s), seed ${g.seed}` +
    (warnings ? `, ${warnings} warning(s)` : ""));
  for (const id of ["download-settings", "download-png", "download-dump"]) $(id).disabled = false;
  $("download-glb").disabled = !g.stages.built.available;
  $("open-3d").disabled = !g.stages.built.available;
  window.workbench.shown++;
  if (!$("view-3d").hidden) open3d();
}

async function download(what, params, fallbackName) {
  if (!state.generation) return;
  try {
    const response = await queued(generationUrl(state.generation.id, what, params));
    const disposition = response.headers.get("Content-Disposition") || "";
    const name = (disposition.match(/filename="([^"]+)"/) || [])[1] || fallbackName;
    const url = URL.createObjectURL(await response.blob());
    const a = document.createElement("a");
    a.href = url;
    a.download = name;
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  } catch (error) {
    showError(error);
  }
}

async function open3d() {
  $("view-3d").hidden = false;
  try {
    if (!state.view) {
      const { DungeonView } = await import("./dungeon_view.js");
      state.view = new DungeonView($("canvas-3d"), $("view-3d-status"));
    }
    // The glTF is made by a worker like a generation, so it waits in the same queue.
    const g = state.generation;
    const response = await queued(generationUrl(g.id, "gltf"));
    await state.view.load(URL.createObjectURL(await response.blob()), Math.max(...g.storeys.map((s) => s.width)));
    window.workbench.viewLoaded = state.generation.id;
  } catch (error) {
    $("view-3d-status").textContent = "the 3D view cannot be shown: " + error.message;
  }
}

function wire() {
  $("seed").addEventListener("change", () => {
    const value = Number($("seed").value);
    if (Number.isInteger(value)) setSeed(value);
  });
  $("new-seed").addEventListener("click", () => setSeed(Math.floor(Math.random() * 2147483647)));
  $("previous-seed").addEventListener("click", () => {
    if (state.seeds.length) setSeed(state.seeds.pop(), false);
  });
  for (const input of document.querySelectorAll("input[name=stage]")) {
    input.addEventListener("change", () => {
      state.stage = input.value;
      if (state.generation) state.preview.show(state.generation, state.stage);
    });
  }
  $("download-settings").addEventListener("click", () => download("settings", {}, "korvane-settings.json"));
  $("download-png").addEventListener("click", () => download("png", { stage: state.stage }, "korvane.png"));
  $("download-dump").addEventListener("click", () => download("dump", { stage: state.stage }, "korvane-dump.json"));
  $("download-glb").addEventListener("click", () => download("gltf", {}, "korvane.glb"));
  $("open-3d").addEventListener("click", open3d);
  $("close-3d").addEventListener("click", () => { $("view-3d").hidden = true; });
  for (const input of document.querySelectorAll("input[name=camera]")) {
    input.addEventListener("change", () => {
      if (state.view) state.view.setMode(input.value);
      $("view-3d-help").textContent = input.value === "walk"
        ? "W A S D or the arrows to walk, drag to look (double-click locks the pointer)."
        : "Drag to turn, wheel to zoom.";
    });
  }
}

async function start() {
  try {
    const [schema, settings] = await Promise.all([getJson("api/schema"), getJson("api/settings/initial")]);
    state.form = new SettingsForm($("settings-form"), schema, () => { syncSeedBar(); changed(); });
    state.form.build(settings);
    // In the queue like every request that runs a worker, so a busy server is waited for.
    queued("api/assets").then((r) => r.json()).then((a) => state.form.setAssets(a.assets)).catch(() => {});
    wire();
    syncSeedBar();
    changed();
  } catch (error) {
    setStatus("the workbench could not start: " + error.message);
  }
}

start();
