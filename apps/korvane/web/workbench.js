// The workbench page: the settings form, the seed controls, live pictures of every storey as
// the settings change (debounced; one generation at a time), the stage switch, the 3D view and
// the downloads.

import { ApiError, generate, generationUrl, getJson, queued } from "./api.js";
import { CompareView } from "./compare_view.js";
import { DEFAULT_LOOK, LEVEL_PRESETS } from "./level_presets.js";
import { DOCUMENTED_PRESETS, savePreset, savedPresets } from "./presets.js";
import { SettingsForm } from "./settings_form.js";
import { StoreyPreview } from "./storey_preview.js";

const DEBOUNCE_MS = 300;
const $ = (id) => document.getElementById(id);

const state = {
  form: null,
  preview: new StoreyPreview($("storeys"), $("hover-info")),
  compare: new CompareView($("compare")),
  // The settings of the generation kept as A (seed aside, JSON text), to tell what B changed.
  compareSettings: "",
  // The look of the level preset chosen last (light and fog of the walk view); null for other settings.
  look: null,
  generation: null,
  stage: "virtual",
  seeds: [],
  timer: 0,
  // Bumped for every change, so an older answer never replaces a newer one.
  asked: 0,
  view: null,
  // The settings as each change left them (JSON text), and which of them the form shows.
  history: [],
  at: -1,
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

function syncHistoryButtons() {
  $("undo").disabled = state.at <= 0;
  $("redo").disabled = state.at >= state.history.length - 1;
}

// Keeps settings as the newest step of the history, unless they are the step shown.
function remember(settings) {
  const text = JSON.stringify(settings);
  if (state.history[state.at] === text) return;
  state.history.splice(state.at + 1);
  state.history.push(text);
  state.at = state.history.length - 1;
  syncHistoryButtons();
}

// Shows the settings of another step of the history (undo: -1, redo: +1).
function step(by) {
  const to = state.at + by;
  if (to < 0 || to >= state.history.length) return;
  state.at = to;
  applySettings(JSON.parse(state.history[to]));
  syncHistoryButtons();
}

// Rebuilds the form from settings and generates them.
function applySettings(settings) {
  const search = $("field-search").value;
  state.form.build(settings);
  if (search) showSearch();
  syncSeedBar();
  changed();
}

// The address of these settings, seed pinned: opening it shows the same dungeon.
function linkOf(settings, seed) {
  const pinned = JSON.parse(JSON.stringify(settings));
  pinned.generator = { ...(pinned.generator || {}), seed, useSeed: true };
  const base = location.href.replace(/#.*$/, "");
  return base + "#settings=" + encodeURIComponent(JSON.stringify(pinned));
}

// The settings a link's fragment carries; null without one, an Error when it cannot be read.
function settingsOfAddress() {
  const found = location.hash.match(/^#settings=(.*)$/);
  if (!found) return null;
  try {
    const settings = JSON.parse(decodeURIComponent(found[1]));
    if (!settings || typeof settings !== "object" || Array.isArray(settings)) throw new Error("not an object");
    return settings;
  } catch (error) {
    return new Error("the settings in the page's address cannot be read (" + error.message + ")");
  }
}

function showSearch() {
  const text = $("field-search").value;
  const found = state.form.search(text);
  $("search-count").textContent = text.trim() ? `${found} field(s)` : "";
}

function fillPresets() {
  const select = $("presets");
  const group = (label, list, kind, prefix = "") => {
    const optgroup = document.createElement("optgroup");
    optgroup.label = label;
    list.forEach((p, i) => optgroup.append(new Option(prefix + p.name, kind + ":" + i)));
    return optgroup;
  };
  const groups = [new Option("choose...", ""), group("documented examples", DOCUMENTED_PRESETS, "documented"),
    group("Dreadmere's twenty levels", LEVEL_PRESETS, "level")];
  const saved = savedPresets();
  if (saved.length) groups.push(group("saved in this browser", saved, "saved", "saved: "));
  select.replaceChildren(...groups);
}

function presetOf(value) {
  const [kind, index] = value.split(":");
  const lists = { documented: DOCUMENTED_PRESETS, level: LEVEL_PRESETS, saved: savedPresets() };
  const list = lists[kind] || [];
  return list[Number(index)] || null;
}

async function regenerate() {
  const asked = state.asked;
  const settings = state.form.read();
  remember(settings);
  setStatus("generating...");
  try {
    // Settings changed again while this one waited for its turn are not generated.
    const generation = await generate(settings, () => asked === state.asked);
    if (asked !== state.asked) return;
    state.form.clearErrors();
    $("general-error").hidden = true;
    state.generation = generation;
    $("storeys").classList.remove("stale");
    // The address follows the dungeon shown, without a new entry in the browser's history.
    history.replaceState(null, "", linkOf(settings, generation.seed));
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
  showCompare();
  $("used-seed").textContent = `used seed ${g.seed}`;
  $("summary").replaceChildren(...g.storeys.map((s) => {
    const li = document.createElement("li");
    li.textContent = s.summary;
    return li;
  }));
  showLog(g.log);
  const warnings = g.log.filter(([level]) => level !== "info").length;
  setStatus(`generation ${g.id}: ${g.storeys.length} storey(s), seed ${g.seed}` +
    (warnings ? `, ${warnings} warning(s)` : "") + (state.notice ? ` (${state.notice})` : ""));
  state.notice = "";
  for (const id of ["download-settings", "download-png", "download-dump", "compare-keep"]) $(id).disabled = false;
  $("download-glb").disabled = !g.stages.built.available;
  $("open-3d").disabled = !g.stages.built.available;
  window.workbench.shown++;
  if (!$("view-3d").hidden) open3d();
}

// The settings without their seed, to tell a change of seed from a change of settings.
function withoutSeed(settings) {
  const copy = JSON.parse(JSON.stringify(settings));
  if (copy.generator) {
    delete copy.generator.seed;
    delete copy.generator.useSeed;
  }
  return JSON.stringify(copy);
}

function shape(g) {
  const s = g.storeys[0];
  return `${g.storeys.length} storey(s)` + (s ? `, ${(s.width - 1) / 2}×${(s.height - 1) / 2}` : "");
}

function showCompare() {
  if (!state.compare.active || !state.generation) return;
  const g = state.generation;
  const same = withoutSeed(state.form.read()) === state.compareSettings;
  state.compare.show(g, state.stage, `seed ${g.seed}, ${same ? "the same settings" : "other settings"}, ${shape(g)}`);
}

async function keepForCompare() {
  const g = state.generation;
  if (!g) return;
  state.compareSettings = withoutSeed(state.form.read());
  await state.compare.keep(g, `seed ${g.seed}, ${shape(g)}`);
  $("compare-stop").disabled = false;
  showCompare();
  setStatus(`kept seed ${g.seed} as A: change the seed or the settings to compare`);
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

function showCameraHelp() {
  const walking = document.querySelector("input[name=camera]:checked").value === "walk";
  const look = state.look || DEFAULT_LOOK;
  $("minimap").hidden = !walking;
  $("view-3d-help").textContent = walking
    ? `W A S D or the arrows to walk, drag to look (double-click locks the pointer); lit ${look.theme === "none" ? "as a scene without a theme" : "as " + look.theme}.`
    : "Drag to turn, wheel to zoom.";
}

async function open3d() {
  $("view-3d").hidden = false;
  try {
    if (!state.view) {
      const [{ DungeonView }, { WalkMinimap }] = await Promise.all([import("./dungeon_view.js"), import("./walk_minimap.js")]);
      state.view = new DungeonView($("canvas-3d"), $("view-3d-status"));
      state.minimap = new WalkMinimap($("minimap"));
      state.view.onFrame = (view) => { if (view.mode === "walk") state.minimap.draw(view.walker()); };
    }
    // The glTF is made by a worker like a generation, so it waits in the same queue.
    const g = state.generation;
    const look = state.look || DEFAULT_LOOK;
    state.view.setLook(look);
    state.minimap.show(g);
    showCameraHelp();
    const response = await queued(generationUrl(g.id, "gltf"));
    await state.view.load(URL.createObjectURL(await response.blob()), Math.max(...g.storeys.map((s) => s.width)),
      g.storeys.map((s) => s.start));
    window.workbench.viewLoaded = state.generation.id;
  } catch (error) {
    $("view-3d-status").textContent = "the 3D view cannot be shown: " + error.message;
  }
}

function wire() {
  $("undo").addEventListener("click", () => step(-1));
  $("redo").addEventListener("click", () => step(1));
  document.addEventListener("keydown", (event) => {
    if (!(event.ctrlKey || event.metaKey) || event.altKey) return;
    const key = event.key.toLowerCase();
    if (key === "z") step(event.shiftKey ? 1 : -1);
    else if (key === "y") step(1);
    else return;
    // The page's undo, not the browser's inside one field.
    event.preventDefault();
  });
  $("field-search").addEventListener("input", showSearch);
  $("fold-all").addEventListener("click", () => {
    const folding = $("fold-all").textContent === "fold all";
    for (const fieldset of $("settings-form").querySelectorAll("fieldset")) state.form.fold(fieldset.id.replace(/^section-/, ""), folding);
    $("fold-all").textContent = folding ? "open all" : "fold all";
  });
  $("copy-link").addEventListener("click", async () => {
    const link = state.generation ? linkOf(state.form.read(), state.generation.seed) : location.href;
    try {
      await navigator.clipboard.writeText(link);
      setStatus("the link to these settings and seed was copied");
    } catch {
      setStatus("copy this page's address: it holds the settings and seed");
    }
  });
  $("presets").addEventListener("change", () => {
    const preset = presetOf($("presets").value);
    if (preset) {
      // A level's look lights the walk view; other settings have the view's own.
      state.look = preset.look || null;
      applySettings(JSON.parse(JSON.stringify(preset.settings)));
    }
    $("presets").value = "";
  });
  $("save-preset").addEventListener("click", () => {
    const name = $("preset-name").value.trim() || `seed ${state.generation ? state.generation.seed : ""}`.trim();
    savePreset(name, state.form.read());
    fillPresets();
    setStatus(`saved the preset "${name}" in this browser`);
  });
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
      if (state.generation) {
        state.preview.show(state.generation, state.stage);
        showCompare();
      }
    });
  }
  $("compare-keep").addEventListener("click", keepForCompare);
  $("compare-stop").addEventListener("click", () => {
    state.compare.forget();
    $("compare-stop").disabled = true;
  });
  $("download-settings").addEventListener("click", () => download("settings", {}, "korvane-settings.json"));
  $("download-png").addEventListener("click", () => download("png", { stage: state.stage }, "korvane.png"));
  $("download-dump").addEventListener("click", () => download("dump", { stage: state.stage }, "korvane-dump.json"));
  $("download-glb").addEventListener("click", () => download("gltf", {}, "korvane.glb"));
  $("open-3d").addEventListener("click", open3d);
  $("close-3d").addEventListener("click", () => { $("view-3d").hidden = true; });
  for (const input of document.querySelectorAll("input[name=camera]")) {
    input.addEventListener("change", () => {
      if (state.view) state.view.setMode(input.value);
      showCameraHelp();
    });
  }
}

async function start() {
  try {
    const [schema, initial] = await Promise.all([getJson("api/schema"), getJson("api/settings/initial")]);
    const linked = settingsOfAddress();
    const settings = linked && !(linked instanceof Error) ? linked : initial;
    state.form = new SettingsForm($("settings-form"), schema, () => { syncSeedBar(); changed(); });
    state.form.build(settings);
    fillPresets();
    // In the queue like every request that runs a worker, so a busy server is waited for.
    queued("api/assets").then((r) => r.json()).then((a) => state.form.setAssets(a.assets)).catch(() => {});
    wire();
    syncSeedBar();
    changed();
    if (linked instanceof Error) state.notice = linked.message + "; the server's first settings are shown instead";
  } catch (error) {
    setStatus("the workbench could not start: " + error.message);
  }
}

start();
