// The settings form, built from the server's settings field table: one fieldset per section,
// a kind select for the sections that have kinds, and one row per field of the chosen kind with
// its type, default, range and meaning. Errors from the server are shown beside the field whose
// dotted key they name.

import { element } from "./dom.js";

const SECTIONS = ["generator", "virtualMapGenerator", "interpreter", "physicalMap"];
const SECTION_TITLES = {
  generator: "Generator (driver)",
  virtualMapGenerator: "Virtual map generator",
  interpreter: "Interpreter",
  physicalMap: "Physical map",
};

function describe(field) {
  const parts = [field.type];
  if (field.type === "enum" && field.enumerators) parts[0] = "enum: " + field.enumerators.join(", ");
  if (field.asset) parts.push(field.asset);
  parts.push("default " + JSON.stringify(field.default));
  if (field.min !== undefined || field.max !== undefined) {
    parts.push(`range ${field.min ?? "…"} to ${field.max ?? "…"}`);
  }
  if (field.limit) parts.push(field.limit);
  return parts.join("; ");
}

export class SettingsForm {
  constructor(form, schema, onChange) {
    this.form = form;
    this.onChange = onChange;
    this.components = schema.components || [];
    this.kindSelects = {};
    this.fieldBoxes = {};
    this.assets = [];
  }

  componentsOf(section) {
    return this.components.filter((c) => c.section === section);
  }

  component(section, kind) {
    return this.componentsOf(section).find((c) => (c.kind || "") === (kind || ""));
  }

  // The assets offered in the asset fields and variation lists (the built-in ones and those of the
  // workbench's manifest), by the kind each names: object templates and textures by resource path,
  // sprites by name.
  setAssets(assets) {
    this.assets = assets;
    // The pictures by the value a record names: a resource path, or a sprite's name.
    this.thumbnails = new Map();
    for (const a of assets) {
      if (!a.thumbnail) continue;
      this.thumbnails.set(a.path, a.thumbnail);
      if (a.spriteName && !this.thumbnails.has(a.spriteName)) this.thumbnails.set(a.spriteName, a.thumbnail);
    }
    this.known = new Set(assets.flatMap((a) => (a.spriteName ? [a.path, a.spriteName] : [a.path])));
    for (const row of this.form.querySelectorAll(".variations .record")) this.showRecordAsset(row);
    const offered = {
      objectTemplate: assets.filter((a) => a.kinds.includes("template")).map((a) => a.path),
      texture: assets.filter((a) => a.kinds.includes("texture")).map((a) => a.path),
      sprite: assets.filter((a) => a.kinds.includes("sprite")).map((a) => a.spriteName),
    };
    for (const [kind, values] of Object.entries(offered)) {
      const id = "assets-" + kind;
      const list = document.getElementById(id) || element("datalist", { id });
      list.replaceChildren(...values.map((value) => element("option", { value })));
      this.form.append(list);
    }
  }

  // Builds the form for settings (an object as a settings file holds it).
  build(settings) {
    this.form.replaceChildren();
    // The asset manifest is the server's to read: the settings keep the name they came with.
    this.manifest = typeof settings.assets === "string" ? settings.assets : undefined;
    for (const section of SECTIONS) {
      const kinds = this.componentsOf(section);
      if (kinds.length === 0) continue;
      // The legend's button folds the section away and opens it again.
      const fold = element("button", { type: "button", class: "fold", "aria-expanded": "true",
        "aria-controls": "section-" + section, text: SECTION_TITLES[section] });
      const fieldset = element("fieldset", { id: "section-" + section }, element("legend", {}, fold));
      fold.addEventListener("click", () => this.fold(section, !fieldset.classList.contains("folded")));
      const values = settings[section] || {};
      if (kinds.length > 1 || kinds[0].kind) {
        const select = element("select", { id: `field-${section}.kind`, name: `${section}.kind` });
        for (const c of kinds) select.append(element("option", { value: c.kind, text: c.kind }));
        if (values.kind) select.value = values.kind;
        select.addEventListener("change", () => {
          this.fillSection(section, this.readSection(section));
          this.onChange();
        });
        this.kindSelects[section] = select;
        fieldset.append(
          element("div", { class: "field" }, element("label", { for: select.id, text: "kind" }), select,
            element("div", { class: "hint", text: "the component attached for this stage" }),
            element("div", { class: "error", id: `error-${section}.kind`, hidden: true })));
      }
      const box = element("div", { class: "fields" });
      this.fieldBoxes[section] = box;
      fieldset.append(box);
      this.form.append(fieldset);
      this.fillSection(section, values);
    }
    if (this.assets.length) this.setAssets(this.assets);
  }

  // Folds a section (true) or opens it (false).
  fold(section, folded) {
    const fieldset = document.getElementById("section-" + section);
    if (!fieldset) return;
    fieldset.classList.remove("open-folded");
    fieldset.classList.toggle("folded", folded);
    fieldset.querySelector("legend .fold").setAttribute("aria-expanded", String(!folded));
  }

  // Shows only the rows whose field name or help holds text (case aside), and the sections that
  // have such rows, opened; an empty text shows every row again.
  search(text) {
    const wanted = text.trim().toLowerCase();
    let found = 0;
    for (const fieldset of this.form.querySelectorAll("fieldset")) {
      let inSection = 0;
      for (const row of fieldset.querySelectorAll(".field")) {
        const label = row.querySelector("label");
        const hint = row.querySelector(".hint");
        const words = `${label ? label.textContent : ""} ${hint ? hint.textContent : ""}`.toLowerCase();
        const match = wanted === "" || words.includes(wanted);
        row.classList.toggle("search-hidden", !match);
        if (match) inSection++;
      }
      found += inSection;
      fieldset.classList.toggle("search-hidden", wanted !== "" && inSection === 0);
      // A folded section shows its matches while a search runs.
      fieldset.classList.toggle("open-folded", wanted !== "" && inSection > 0 && fieldset.classList.contains("folded"));
    }
    return found;
  }

  // (Re)builds the rows of a section for its chosen kind, with values where given.
  fillSection(section, values) {
    const kind = this.kindSelects[section] ? this.kindSelects[section].value : "";
    const component = this.component(section, kind);
    const box = this.fieldBoxes[section];
    box.replaceChildren();
    if (!component) return;
    if (component.meaning) box.append(element("p", { class: "component-meaning", text: component.meaning }));
    for (const field of component.fields) box.append(this.fieldRow(section, field, values[field.name]));
  }

  fieldRow(section, field, value) {
    const key = `${section}.${field.name}`;
    const id = "field-" + key;
    const given = value !== undefined;
    const current = given ? value : field.default;
    let input;
    switch (field.type) {
      case "bool":
        input = element("input", { type: "checkbox", id, name: key });
        input.checked = Boolean(current);
        break;
      case "int":
      case "float":
        input = element("input", { type: "number", id, name: key, step: field.type === "int" ? 1 : "any",
          min: field.min, max: field.max });
        input.value = current === null || current === undefined ? "" : String(current);
        break;
      case "enum":
        input = element("select", { id, name: key });
        for (const name of field.enumerators || []) input.append(element("option", { value: name, text: name }));
        if (current !== null && current !== undefined) input.value = current;
        break;
      case "variations":
        input = this.variationsEditor(id, key, field, given ? value : null);
        break;
      default:
        input = element("input", { type: "text", id, name: key, list: "assets-" + field.asset,
          placeholder: current === null ? "the renderer's default" : "" });
        input.value = given && value !== null ? String(value) : "";
    }
    input.dataset.type = field.type;
    input.title = field.meaning || "";
    input.addEventListener(field.type === "bool" || field.type === "enum" ? "change" : "input", () => this.onChange());
    const row = element("div", { class: "field", id: "row-" + key });
    row.append(element("label", { for: id, text: field.name, title: field.meaning || "" }), input,
      element("div", { class: "hint", text: `${field.meaning || ""} (${describe(field)})` }),
      element("div", { class: "error", id: "error-" + key, hidden: true }));
    return row;
  }

  // Beside a record's choice: the asset's name (the last part of its path) and its picture.
  showRecordAsset(row) {
    const value = row.querySelector(".choice").value.trim();
    const name = row.querySelector(".asset-name");
    const picture = row.querySelector(".asset-thumbnail");
    const thumbnail = this.thumbnails ? this.thumbnails.get(value) : undefined;
    if (value === "") name.textContent = "none: nothing is placed";
    else if (this.known && !this.known.has(value)) name.textContent = "not an asset of this workbench";
    else name.textContent = value.slice(value.lastIndexOf("/") + 1);
    name.title = value;
    if (thumbnail) {
      picture.src = thumbnail;
      picture.alt = `picture of ${name.textContent}`;
      picture.hidden = false;
    } else {
      picture.removeAttribute("src");
      picture.alt = "";
      picture.hidden = true;
    }
  }

  // A variation list: the renderer's default list, or the records given, each a choice (an
  // asset, or none) and a weight.
  variationsEditor(id, key, field, records) {
    const editor = element("div", { class: "variations", id, name: key });
    editor.name = key;
    const useDefault = element("input", { type: "checkbox", class: "use-default" });
    useDefault.checked = !Array.isArray(records);
    const rows = element("div", { class: "records" });
    const addRecord = (record) => {
      const number = rows.children.length + 1;
      const choice = element("input", { type: "text", class: "choice", list: "assets-" + field.asset,
        placeholder: "none", "aria-label": `${field.name} record ${number}: asset` });
      choice.value = record.choice ?? "";
      const weight = element("input", { type: "number", class: "weight", step: 1, min: 0, title: "weight",
        "aria-label": `${field.name} record ${number}: weight` });
      weight.value = String(record.weight ?? 1);
      const remove = element("button", { type: "button", title: "remove this record", text: "×",
        "aria-label": `${field.name} record ${number}: remove` });
      const picture = element("img", { class: "asset-thumbnail", width: 32, height: 32, hidden: true });
      const named = element("div", { class: "asset-choice" },
        element("span", { class: "asset-name", "aria-live": "polite" }), choice);
      const row = element("div", { class: "record" }, element("span", { class: "asset-picture" }, picture),
        named, weight, remove);
      choice.addEventListener("input", () => this.showRecordAsset(row));
      // Typing in a record reaches the field's own input listener.
      remove.addEventListener("click", () => { row.remove(); this.onChange(); });
      rows.append(row);
      this.showRecordAsset(row);
    };
    for (const record of Array.isArray(records) ? records : []) addRecord(record);
    const add = element("button", { type: "button", text: "add a record" });
    add.addEventListener("click", () => { useDefault.checked = false; show(); addRecord({ choice: "", weight: 1 }); this.onChange(); });
    const show = () => { rows.hidden = useDefault.checked; };
    useDefault.addEventListener("change", show);
    show();
    // The columns are named once above the records.
    const heading = element("div", { class: "record-heading", "aria-hidden": "true" },
      element("span", {}), element("span", { text: "asset" }), element("span", { text: "weight" }));
    const showHeading = () => { heading.hidden = useDefault.checked || rows.children.length === 0; };
    new MutationObserver(showHeading).observe(rows, { childList: true });
    useDefault.addEventListener("change", showHeading);
    showHeading();
    editor.append(element("label", {}, useDefault, " the renderer's default list"), heading, rows, add);
    return editor;
  }

  static readVariations(editor) {
    if (editor.querySelector(".use-default").checked) return undefined;
    return [...editor.querySelectorAll(".record")].map((row) => {
      const choice = row.querySelector(".choice").value.trim();
      const weight = row.querySelector(".weight").value;
      return { choice: choice === "" ? null : choice, weight: weight === "" ? 1 : Number(weight) };
    });
  }

  readSection(section) {
    const values = {};
    if (this.kindSelects[section]) values.kind = this.kindSelects[section].value;
    for (const input of this.fieldBoxes[section].querySelectorAll("[data-type]")) {
      const name = input.name.slice(section.length + 1);
      const text = (input.value ?? "").trim();
      switch (input.dataset.type) {
        case "bool": values[name] = input.checked; break;
        case "int":
        case "float":
          // A value the browser cannot read as a number is sent as text, for the server to refuse.
          if (input.value !== "") values[name] = Number(input.value);
          else if (input.validity && input.validity.badInput) values[name] = "not a number";
          break;
        case "enum": values[name] = input.value; break;
        case "variations": {
          const records = SettingsForm.readVariations(input);
          if (records !== undefined) values[name] = records;
          break;
        }
        default:
          if (text !== "") values[name] = text;
      }
    }
    return values;
  }

  // The settings as a settings file holds them.
  read() {
    const settings = {};
    if (this.manifest !== undefined) settings.assets = this.manifest;
    for (const section of Object.keys(this.fieldBoxes)) settings[section] = this.readSection(section);
    return settings;
  }

  input(key) {
    return document.getElementById("field-" + key);
  }

  clearErrors() {
    for (const e of this.form.querySelectorAll(".error")) { e.hidden = true; e.textContent = ""; }
    for (const e of this.form.querySelectorAll(".invalid")) e.classList.remove("invalid");
  }

  // Shows message beside the field that key names ("physicalMap.doorVariations[1].choice" names
  // doorVariations); false when no field of the form has that key.
  showError(key, message) {
    const field = (key || "").replace(/\[.*$/, "");
    const box = document.getElementById("error-" + field);
    if (!box) return false;
    box.textContent = message;
    box.hidden = false;
    const input = this.input(field);
    if (input) input.classList.add("invalid");
    return true;
  }
}
