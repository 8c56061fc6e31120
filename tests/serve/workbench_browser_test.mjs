// The workbench page in a real browser: Debian's Chromium, headless, driven by puppeteer-core
// from the build tree's npm packages, against "korvane serve" on a free loopback port.
//
// node workbench_browser_test.mjs --korvane PROGRAM --modules NPM_DIR --out FOLDER
// Screenshots of every step go to FOLDER. Exit 0 when every check passed, 1 when one failed,
// 77 (skipped) when Chromium or npm is not installed here.

import { spawn, spawnSync } from "node:child_process";
import { createRequire } from "node:module";
import crypto from "node:crypto";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const args = Object.fromEntries(process.argv.slice(2).reduce((pairs, a, i, all) => {
  if (a.startsWith("--")) pairs.push([a.slice(2), all[i + 1]]);
  return pairs;
}, []));
const SKIP = 77;
const testData = path.join(path.dirname(fileURLToPath(import.meta.url)), "..", "data");

function findChromium() {
  for (const candidate of [process.env.CHROMIUM, "/usr/bin/chromium", "/usr/bin/chromium-browser"]) {
    if (candidate && fs.existsSync(candidate)) return candidate;
  }
  return null;
}

const chromium = findChromium();
if (!chromium) {
  console.log("workbench_browser: skipped: Chromium is not installed (Debian package chromium)");
  process.exit(SKIP);
}
let puppeteer;
try {
  puppeteer = createRequire(path.join(args.modules, "package.json"))("puppeteer-core");
} catch (error) {
  if (spawnSync("npm", ["--version"]).status !== 0) {
    console.log("workbench_browser: skipped: npm is not installed, so puppeteer-core could not be");
    process.exit(SKIP);
  }
  console.log(`workbench_browser: puppeteer-core is missing from ${args.modules} although npm is installed: ` +
    `the build's set-up step (scripts/install_web_modules.sh) failed: ${error.message}`);
  process.exit(1);
}

const out = args.out;
fs.rmSync(out, { recursive: true, force: true });
const downloads = path.join(out, "downloads");
fs.mkdirSync(downloads, { recursive: true });

let passed = 0;
let failed = 0;
function check(condition, what) {
  if (condition) {
    passed++;
    console.log(`ok: ${what}`);
  } else {
    failed++;
    console.log(`FAILED: ${what}`);
  }
}

function tool(...toolArgs) {
  const run = spawnSync(args.korvane, toolArgs, { encoding: "buffer" });
  if (run.status !== 0) throw new Error(`korvane ${toolArgs.join(" ")}: ${run.stderr}`);
  return run.stdout;
}

// Starts the server (with further arguments) and answers its address once it listens.
function startServer(further = []) {
  const server = spawn(args.korvane, ["serve", "--port", "0", "--max-seconds", "120", ...further],
    { stdio: ["ignore", "pipe", "pipe"] });
  server.stderr.on("data", (d) => process.stderr.write(d));
  return new Promise((resolve, reject) => {
    let text = "";
    const timer = setTimeout(() => reject(new Error("the server did not start")), 30000);
    server.stdout.on("data", (d) => {
      text += d;
      const found = text.match(/http:\/\/[^/\s]+\//);
      if (found) {
        clearTimeout(timer);
        resolve({ server, url: found[0] });
      }
    });
    server.on("exit", (code) => reject(new Error(`the server ended with ${code}`)));
  });
}

const { server, url } = await startServer();
const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--window-size=1400,1000"],
  defaultViewport: { width: 1400, height: 1000 },
});
let step = 0;
const shoot = async (page, name) => page.screenshot({ path: path.join(out, `${String(++step).padStart(2, "0")}-${name}.png`) });

try {
  const page = await browser.newPage();
  const pageErrors = [];
  page.on("pageerror", (e) => pageErrors.push(e.message));
  // What the server's Content-Security-Policy refuses is reported on the console.
  const policyViolations = [];
  page.on("console", (m) => {
    if (m.type() === "error" && /Content Security Policy/i.test(m.text())) policyViolations.push(m.text());
  });
  const cdp = await page.createCDPSession();
  await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });

  // Waits until a page (this one unless named) shows a generation after `shown` and is not waiting for another.
  const settled = async (shown, on = page) => {
    await on.waitForFunction((n) => window.workbench && window.workbench.shown > n && !window.workbench.busy, { timeout: 120000 }, shown);
    await on.waitForFunction(() => [...document.querySelectorAll("#storeys img")].every((i) => i.complete && i.naturalWidth > 0));
  };
  const shownNow = () => page.evaluate(() => window.workbench.shown);
  const generation = () => page.evaluate(() => window.workbench.state.generation);
  // The pixels of the first preview picture of a page (this one unless named) as text, to tell pictures apart.
  const preview = (on = page) => on.evaluate(() => {
    const img = document.querySelector("#storeys img");
    const c = document.createElement("canvas");
    c.width = img.naturalWidth;
    c.height = img.naturalHeight;
    const ctx = c.getContext("2d");
    ctx.drawImage(img, 0, 0);
    const data = ctx.getImageData(0, 0, c.width, c.height).data;
    let hash = 0;
    for (let i = 0; i < data.length; i++) hash = (hash * 31 + data[i]) >>> 0;
    return `${c.width}x${c.height}:${hash}`;
  });
  // Pixels in which the first preview picture differs from a PNG (or -1 for another size).
  const differsFrom = (png) => page.evaluate(async (base64) => {
    const load = async (src) => {
      const image = new Image();
      image.src = src;
      await image.decode();
      return image;
    };
    const pixels = (image) => {
      const c = document.createElement("canvas");
      c.width = image.naturalWidth;
      c.height = image.naturalHeight;
      const ctx = c.getContext("2d");
      ctx.drawImage(image, 0, 0);
      return ctx.getImageData(0, 0, c.width, c.height).data;
    };
    const shown = document.querySelector("#storeys img");
    const written = await load("data:image/png;base64," + base64);
    if (written.naturalWidth !== shown.naturalWidth || written.naturalHeight !== shown.naturalHeight) return -1;
    const a = pixels(shown);
    const b = pixels(written);
    let different = 0;
    for (let i = 0; i < a.length; i += 4) {
      if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2] || a[i + 3] !== b[i + 3]) different++;
    }
    return different;
  }, png.toString("base64"));
  const setField = async (key, value) => {
    const selector = `[id="field-${key}"]`;
    const tag = await page.$eval(selector, (e) => e.tagName);
    if (tag === "SELECT") {
      await page.select(selector, value);
    } else {
      await page.click(selector, { clickCount: 3 });
      await page.keyboard.press("Backspace");
      await page.type(selector, value);
    }
  };
  const settingsOfGeneration = async (id) => {
    const response = await fetch(new URL(`api/generations/${id}/settings`, url));
    return response.text();
  };

  await page.goto(url);
  await settled(0);
  await shoot(page, "loaded");
  const fieldCount = await page.$$eval("#settings-form [data-type]", (e) => e.length);
  check(fieldCount >= 20, `the form has a row for every field of the chosen kinds (${fieldCount})`);
  const selects = await page.$$eval("#settings-form select", (e) => e.map((s) => s.id));
  check(selects.includes("field-virtualMapGenerator.algorithmChoice") && selects.includes("field-physicalMap.kind"),
    "enumerations and kinds are selects");
  const hint = await page.$eval('[id="row-generator.MapWidth"] .hint', (e) => e.textContent);
  check(/int/.test(hint) && /default 2/.test(hint) && /range 1 to 4096/.test(hint), `a field shows its type, default and range: ${hint}`);

  // The map size and the algorithm change the preview.
  const first = await preview();
  let shown = await shownNow();
  await setField("generator.MapWidth", "12");
  await setField("generator.MapHeight", "9");
  await settled(shown);
  const resized = await preview();
  const g1 = await generation();
  const framed = (cells) => cells * g1.pixelsPerCell + 2 * g1.pictureMargin;
  check(resized !== first && resized.startsWith(`${framed(25)}x${framed(19)}:`),
    `the preview follows the map size (${first} -> ${resized})`);
  const algorithms = await page.$$eval('[id="field-virtualMapGenerator.algorithmChoice"] option', (o) => o.map((e) => e.value));
  const current = await page.$eval('[id="field-virtualMapGenerator.algorithmChoice"]', (e) => e.value);
  const other = algorithms.find((a) => a !== current);
  shown = await shownNow();
  await setField("virtualMapGenerator.algorithmChoice", other);
  await settled(shown);
  const changedAlgorithm = await preview();
  check(changedAlgorithm !== resized, `the preview follows the algorithm (${current} -> ${other})`);
  await shoot(page, "resized-and-other-algorithm");

  // The preview is the picture the tool writes for the same settings, for every stage.
  const g2 = await generation();
  const settingsFile = path.join(out, "page-settings.json");
  fs.writeFileSync(settingsFile, await settingsOfGeneration(g2.id));
  for (const stage of ["virtual", "interpreted", "built"]) {
    await page.click(`input[name=stage][value=${stage}]`);
    await page.waitForFunction((s) => { const i = document.querySelector("#storeys img"); return i && i.alt.startsWith(s) && i.complete && i.naturalWidth > 0; }, {}, stage);
    const png = path.join(out, `tool-${stage}.png`);
    tool("generate", settingsFile, ...(stage === "virtual" ? [] : ["--dump", stage]), "--png", png);
    const different = await differsFrom(fs.readFileSync(png));
    check(different === 0, `the ${stage} preview is the tool's picture pixel for pixel (${different} differ)`);
  }
  await shoot(page, "built-stage");
  await page.click("input[name=stage][value=virtual]");
  await page.waitForFunction(() => { const i = document.querySelector("#storeys img"); return i && i.alt.startsWith("virtual") && i.complete && i.naturalWidth > 0; });

  // Hovering over a cell tells its position, pieces and room. A picture replaced under a mouse
  // that stands still gets no move event, so the mouse moves again until the answer shows.
  let hover = "";
  for (let step = 0, until = Date.now() + 30000; Date.now() < until; step = (step + 1) % 4) {
    const box = await (await page.$("#storeys img")).boundingBox();
    await page.mouse.move(box.x + box.width * 0.5 + step, box.y + box.height * 0.5);
    const answered = await page
      .waitForFunction(() => /pieces:/.test(document.getElementById("hover-info").textContent), { timeout: 2000 })
      .then(() => true, () => false);
    hover = await page.$eval("#hover-info", (e) => e.textContent);
    if (answered) break;
  }
  check(/storey 0, cell \(\d+, \d+\)/.test(hover) && /pieces: /.test(hover) && /room: /.test(hover), `hover: ${hover.replace(/\n/g, " | ")}`);

  // New seed and previous.
  const seedBefore = await page.$eval("#seed", (e) => e.value);
  shown = await shownNow();
  await page.click("#new-seed");
  await settled(shown);
  const seedAfter = await page.$eval("#seed", (e) => e.value);
  const newSeedPicture = await preview();
  check(seedAfter !== seedBefore && newSeedPicture !== changedAlgorithm, `new seed ${seedBefore} -> ${seedAfter} changes the preview`);
  shown = await shownNow();
  await page.click("#previous-seed");
  await settled(shown);
  check((await page.$eval("#seed", (e) => e.value)) === seedBefore && (await preview()) === changedAlgorithm,
    "previous brings back the seed and its picture");

  // The compare view: the dungeon kept as A beside another seed (B), with their metrics.
  const keptGeneration = await generation();
  await page.click("#compare-keep");
  await page.waitForFunction(() => !document.getElementById("compare").hidden &&
    document.querySelectorAll("#compare .compare-side img").length === 2, { timeout: 60000 });
  shown = await shownNow();
  await page.click("#new-seed");
  await settled(shown);
  await page.waitForFunction(() => [...document.querySelectorAll("#compare img")].every((i) => i.complete && i.naturalWidth > 0));
  const otherGeneration = await generation();
  const compared = await page.evaluate(() => ({
    titles: [...document.querySelectorAll("#compare .compare-side h3")].map((h) => h.textContent),
    rows: [...document.querySelectorAll("#compare tbody tr")].map((r) => ({
      name: r.dataset.metric, differs: r.classList.contains("differs"),
      cells: [...r.querySelectorAll("td")].map((c) => c.textContent) })),
  }));
  check(keptGeneration.metrics && typeof keptGeneration.metrics.linearity === "number",
    `a generation's answer carries its metrics (${JSON.stringify(keptGeneration.metrics)})`);
  check(compared.titles.length === 2 && compared.titles[0].includes(`seed ${keptGeneration.seed}`) &&
    compared.titles[1].includes(`seed ${otherGeneration.seed}`) && /the same settings/.test(compared.titles[1]),
    `the compare view shows A and B side by side (${compared.titles.join(" | ")})`);
  const metricNames = Object.keys(keptGeneration.metrics);
  const shownRight = compared.rows.length === metricNames.length && compared.rows.every((r, i) => {
    const a = keptGeneration.metrics[r.name];
    const b = otherGeneration.metrics[r.name];
    return r.name === metricNames[i] && r.differs === (a !== b) && Number(r.cells[0]) === Number(a.toFixed(3)) &&
      Number(r.cells[1]) === Number(b.toFixed(3)) &&
      (a === b ? r.cells[2] === "" : Number(r.cells[2].replace("\u2212", "-")) === Number((b - a).toFixed(3)));
  });
  check(shownRight && compared.rows.some((r) => r.differs),
    `the metrics of A and B and their differences are shown, the different ones marked (${compared.rows.filter((r) => r.differs).map((r) => r.name).join(", ")})`);
  await (await page.$("#compare")).scrollIntoView();
  await shoot(page, "compare-seeds");
  shown = await shownNow();
  await setField("generator.MapWidth", "9");
  await settled(shown);
  const otherSettings = await page.waitForFunction(() => /other settings/.test(document.querySelectorAll("#compare .compare-side h3")[1].textContent) &&
    [...document.querySelectorAll("#compare img")].every((i) => i.complete && i.naturalWidth > 0), { timeout: 30000 })
    .then(() => true, () => false);
  check(otherSettings, "a change of settings is compared with A too, and named so");
  await shoot(page, "compare-settings");
  await page.click("#compare-stop");
  check(await page.$eval("#compare", (e) => e.hidden), "stop comparing closes the compare view");
  shown = await shownNow();
  await page.click("#undo");
  await settled(shown);

  // Sections fold and open; the search shows only the matching fields, in their opened sections.
  await page.click("#section-interpreter legend .fold");
  check(await page.$eval("#section-interpreter", (e) => e.classList.contains("folded") &&
    getComputedStyle(e.querySelector(".fields")).display === "none"), "a section folds");
  await page.type("#field-search", "ceiling");
  const searched = await page.evaluate(() => {
    const visible = (e) => e.offsetParent !== null;
    return [...document.querySelectorAll("#settings-form .field")].filter(visible)
      .filter((r) => /ceiling/i.test(r.textContent)).map((r) => r.id)
      .concat([...document.querySelectorAll("#settings-form .field")].filter(visible).some((r) => !/ceiling/i.test(r.textContent)) ? ["a row without the word"] : []);
  });
  check(searched.length >= 2 && !searched.includes("a row without the word") &&
    searched.includes("row-interpreter.addCeilingToRooms"),
    `the search shows the matching fields, also in a folded section (${searched.join(", ")})`);
  await shoot(page, "search");
  await page.click("#field-search", { clickCount: 3 });
  await page.keyboard.press("Backspace");
  await page.click("#section-interpreter legend .fold");
  const allRows = await page.evaluate(() => [...document.querySelectorAll("#settings-form .field")].filter((e) => e.offsetParent !== null).length);
  check(allRows >= 20, `an empty search and an opened section show every row again (${allRows})`);

  // Undo and redo over settings changes, by keyboard and by button.
  const widthBefore = await page.$eval('[id="field-generator.MapWidth"]', (e) => e.value);
  const pictureBefore = await preview();
  shown = await shownNow();
  await setField("generator.MapWidth", "7");
  await settled(shown);
  const pictureChanged = await preview();
  shown = await shownNow();
  await page.click("#seed");  // the keys are the page's, not a field's
  await page.keyboard.down("Control");
  await page.keyboard.press("z");
  await page.keyboard.up("Control");
  await settled(shown);
  check((await page.$eval('[id="field-generator.MapWidth"]', (e) => e.value)) === widthBefore && (await preview()) === pictureBefore,
    `Ctrl+Z brings back MapWidth ${widthBefore} and its picture`);
  shown = await shownNow();
  await page.keyboard.down("Control");
  await page.keyboard.down("Shift");
  await page.keyboard.press("z");
  await page.keyboard.up("Shift");
  await page.keyboard.up("Control");
  await settled(shown);
  check((await page.$eval('[id="field-generator.MapWidth"]', (e) => e.value)) === "7" && (await preview()) === pictureChanged,
    "Ctrl+Shift+Z redoes the change");
  shown = await shownNow();
  await page.click("#undo");
  await settled(shown);
  check((await page.$eval('[id="field-generator.MapWidth"]', (e) => e.value)) === widthBefore, "the undo button undoes");
  check(!(await page.$eval("#redo", (e) => e.disabled)), "and redo is offered");

  // The address holds the settings and seed: a new page opened on it shows the same dungeon.
  const address = page.url();
  check(/#settings=/.test(address), "the page's address carries the settings");
  const shared = await browser.newPage();
  await shared.goto(address);
  await settled(0, shared);
  const sharedPicture = await preview(shared);
  const ownSeed = (await generation()).seed;
  const sharedSeed = await shared.evaluate(() => window.workbench.state.generation.seed);
  check(sharedPicture === (await preview()) && sharedSeed === ownSeed, `the shared link opens the same dungeon (seed ${sharedSeed})`);
  await shared.close();
  const damaged = await browser.newPage();
  await damaged.goto(url + "#settings=%7Bnot-json");
  await damaged.waitForFunction(() => window.workbench && window.workbench.shown > 0 && !window.workbench.busy, { timeout: 120000 });
  const damagedStatus = await damaged.$eval("#status", (e) => e.textContent);
  check(/cannot be read/.test(damagedStatus), `a damaged link is named and the server's settings shown: ${damagedStatus}`);
  await damaged.close();

  // A preset replaces the settings; one saved in the browser is offered again.
  shown = await shownNow();
  await page.select("#presets", "documented:0");
  await settled(shown);
  const presetGeneration = await generation();
  check(presetGeneration.storeys.length === 2 && presetGeneration.seed === 42 &&
    (await page.$eval('[id="field-generator.MapWidth"]', (e) => e.value)) === "8", "the documented preset is shown (two storeys, seed 42)");
  await page.type("#preset-name", "my level");
  await page.click("#save-preset");
  check(await page.$eval("#presets", (e) => [...e.options].some((o) => o.textContent === "saved: my level")), "a saved preset is offered");

  // The twenty levels are offered; one shows the level's dungeon, as the game makes it.
  const levelOptions = await page.$$eval('#presets optgroup[label="Dreadmere\'s twenty levels"] option', (o) => o.map((e) => e.textContent));
  check(levelOptions.length === 20 && /^level 1: Sandstone halls/.test(levelOptions[0]) && /^level 20: /.test(levelOptions[19]),
    `the twenty levels are presets (${levelOptions[0]} ... ${levelOptions[19]})`);
  shown = await shownNow();
  await page.select("#presets", "level:4");
  await settled(shown);
  const levelGeneration = await generation();
  const levelSettings = JSON.parse(await settingsOfGeneration(levelGeneration.id));
  check(levelGeneration.seed === 1505 && levelSettings.generator.MapWidth === 9 &&
    levelSettings.virtualMapGenerator.doorsDensityModifier === 40 && levelSettings.interpreter.usePerimeter === true,
    `the level 5 preset makes level 5's dungeon (seed ${levelGeneration.seed}, ${levelSettings.generator.MapWidth} wide)`);
  // The regression corpus holds the SHA-256 of each level's dumps, as the game's level table makes them.
  const corpusLine = fs.readFileSync(path.join(testData, "corpus.sha256"), "utf8").split("\n").find((l) => l.startsWith("level-5 "));
  const levelDump = await (await fetch(new URL(`api/generations/${levelGeneration.id}/dump?stage=virtual`, url))).text();
  const levelDigest = crypto.createHash("sha256").update(levelDump).digest("hex");
  check(corpusLine && corpusLine.split(" ")[1] === levelDigest, `its virtual dump is the corpus's level-5 dump (${levelDigest})`);
  await shoot(page, "level-preset");

  // The previews zoom with the wheel and the buttons, and pan.
  const frame = await page.$("#storeys .zoom-frame");
  const frameBox = await frame.boundingBox();
  await page.mouse.move(frameBox.x + frameBox.width / 2, frameBox.y + frameBox.height / 2);
  await page.mouse.wheel({ deltaY: -200 });
  const zoomed = await page.$eval("#storeys img", (e) => Number(e.dataset.zoom));
  check(zoomed > 1, `the wheel zooms the preview (${zoomed})`);
  await page.click("#storeys .zoom-in");
  const zoomedMore = await page.$eval("#storeys img", (e) => Number(e.dataset.zoom));
  check(zoomedMore > zoomed, `the + button zooms further (${zoomedMore})`);
  const panBefore = await page.$eval("#storeys img", (e) => e.style.transform);
  await page.mouse.move(frameBox.x + frameBox.width / 2, frameBox.y + frameBox.height / 2);
  await page.mouse.down();
  await page.mouse.move(frameBox.x + frameBox.width / 2 + 40, frameBox.y + frameBox.height / 2 + 30, { steps: 4 });
  await page.mouse.up();
  const panAfter = await page.$eval("#storeys img", (e) => e.style.transform);
  check(panAfter !== panBefore, `dragging pans the zoomed preview (${panBefore} -> ${panAfter})`);
  await shoot(page, "zoomed");
  await page.click("#storeys .zoom-reset");
  check((await page.$eval("#storeys img", (e) => Number(e.dataset.zoom))) === 1, "reset shows the whole picture");

  // The page fits phone, tablet and desktop widths without sideways scrolling, the compare view open.
  await page.click("#compare-keep");
  await page.waitForFunction(() => !document.getElementById("compare").hidden, { timeout: 60000 });
  shown = await shownNow();
  await page.click("#new-seed");
  await settled(shown);
  for (const width of [390, 768, 1440]) {
    await page.setViewport({ width, height: 900 });
    await new Promise((r) => setTimeout(r, 300));
    const sideways = await page.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth);
    check(sideways <= 0, `at ${width} pixels wide nothing scrolls sideways (${sideways} over)`);
    await page.screenshot({ path: path.join(out, `width-${width}.png`), fullPage: false });
    await (await page.$("#compare")).scrollIntoView();
    await page.screenshot({ path: path.join(out, `width-${width}-compare.png`), fullPage: false });
    await page.evaluate(() => window.scrollTo(0, 0));
  }
  await page.click("#compare-stop");
  await page.setViewport({ width: 1400, height: 1000 });

  // The 3D view draws the built dungeon, from orbit and walking.
  const blankness = () => page.evaluate(() => {
    const canvas = document.getElementById("canvas-3d");
    const c = document.createElement("canvas");
    c.width = canvas.width;
    c.height = canvas.height;
    const ctx = c.getContext("2d");
    ctx.drawImage(canvas, 0, 0);
    const data = ctx.getImageData(0, 0, c.width, c.height).data;
    const colours = new Set();
    let background = 0;
    for (let i = 0; i < data.length; i += 4) {
      colours.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
      if (Math.abs(data[i] - 0x1b) < 3 && Math.abs(data[i + 1] - 0x1d) < 3 && Math.abs(data[i + 2] - 0x22) < 3) background++;
    }
    return { colours: colours.size, drawn: 1 - background / (data.length / 4) };
  });
  const g3 = await generation();
  await page.click("#open-3d");
  await page.waitForFunction((id) => window.workbench.viewLoaded === id, { timeout: 120000 }, g3.id);
  await page.waitForFunction(() => window.workbench.state.view.frames > 10);
  const orbit = await blankness();
  check(orbit.colours > 20 && orbit.drawn > 0.1, `the 3D view is not blank (${orbit.colours} colours, ${(orbit.drawn * 100).toFixed(0)}% drawn)`);
  await (await page.$("#view-3d")).scrollIntoView();
  await shoot(page, "3d-orbit");
  await page.click("input[name=camera][value=walk]");
  await page.focus("#canvas-3d");
  await page.waitForFunction((n) => window.workbench.state.view.frames > n + 5, {}, await page.evaluate(() => window.workbench.state.view.frames));
  const standing = await blankness();
  check(standing.colours > 20, `the walk view at the entrance is not blank (${standing.colours} colours)`);
  await shoot(page, "3d-walk-entrance");
  // Walking is lit as the level's theme (the level 5 preset: "Mossy crypt"), by a light at the camera.
  const lit = await page.evaluate(() => {
    const view = window.workbench.state.view;
    return { fog: view.scene.fog && view.scene.fog.color.getHexString(), background: view.scene.background.getHexString(),
      carried: view.carried.visible && view.carried.position.distanceTo(view.camera.position) < 1e-6,
      sun: view.sun.visible, help: document.getElementById("view-3d-help").textContent };
  });
  check(lit.fog === "121a13" && lit.background === "121a13" && lit.carried && !lit.sun && /Mossy crypt/.test(lit.help),
    `the walk is lit by a light at the camera and fogged in the level's theme colour (${JSON.stringify(lit)})`);
  // The minimap marks the walker at the storey's entrance.
  await page.waitForFunction(() => window.workbench.state.minimap.drawnCell !== null, { timeout: 30000 });
  const atStart = await page.evaluate(() => ({ drawn: window.workbench.state.minimap.drawnCell,
    start: window.workbench.state.generation.storeys[0].start, shown: !document.getElementById("minimap").hidden }));
  check(atStart.shown && atStart.drawn.storey === 0 && atStart.drawn.x === atStart.start[0] && atStart.drawn.y === atStart.start[1],
    `the minimap marks the walker at the entrance (${JSON.stringify(atStart)})`);
  const before = await page.evaluate(() => window.workbench.state.view.camera.position.toArray());
  const free = await page.evaluate(() => window.workbench.state.view.freeAhead());
  await page.keyboard.down("KeyW");
  await new Promise((r) => setTimeout(r, 1000));
  await shoot(page, "3d-walk-one-second");
  // Long enough to walk well past the wall ahead, were it not there.
  await new Promise((r) => setTimeout(r, 3000));
  await page.keyboard.up("KeyW");
  await new Promise((r) => setTimeout(r, 200));
  const walked = await page.evaluate(() => ({ drawn: window.workbench.state.minimap.drawnCell,
    walker: window.workbench.state.view.walker() }));
  check(walked.drawn.x === Math.round(walked.walker.x) && walked.drawn.y === Math.round(walked.walker.y) &&
    (walked.drawn.x !== atStart.drawn.x || walked.drawn.y !== atStart.drawn.y),
    `the minimap follows the walker (${JSON.stringify(walked.drawn)})`);
  const after = await page.evaluate(() => window.workbench.state.view.camera.position.toArray());
  const moved = Math.hypot(...after.map((v, i) => v - before[i]));
  // Walls stop the walk, so it never goes through the one ahead.
  check(moved > 0.05 && moved < free, `walking moves the camera ${moved.toFixed(2)}, no further than the wall ahead at ${free.toFixed(2)}`);
  await shoot(page, "3d-walk");

  // Keyboard use: Tab reaches every control of the page (a group of radio buttons once, as the
  // browser's Tab does), each shown with a visible outline, and the walk view lets Tab through.
  const tabbed = await page.evaluate(() => {
    const controls = [...document.querySelectorAll("button, input, select, textarea, a[href], [tabindex]")]
      .filter((e) => e.tabIndex >= 0 && !e.disabled && e.getClientRects().length > 0 &&
        getComputedStyle(e).visibility !== "hidden");
    window.tabStops = new Map();
    const key = (e) => (e.type === "radio" ? "radio:" + e.name : controls.indexOf(e));
    document.addEventListener("focusin", (event) => {
      const e = event.target;
      const style = getComputedStyle(e);
      const outline = style.outlineStyle !== "none" && parseFloat(style.outlineWidth) >= 2;
      window.tabStops.set(key(e), { outline, what: e.id || e.getAttribute("aria-label") || e.name || e.tagName });
    });
    return { wanted: [...new Set(controls.map(key))].map(String), names: controls.map((e) => e.id || e.getAttribute("aria-label") || e.name || e.tagName) };
  });
  await page.focus("#canvas-3d");
  await page.keyboard.down("Shift");
  await page.keyboard.press("Tab");
  await page.keyboard.up("Shift");
  const leftWalk = await page.evaluate(() => document.activeElement.id);
  check(leftWalk !== "canvas-3d", `Shift+Tab leaves the walk view (to ${leftWalk})`);
  for (let i = 0; i < tabbed.wanted.length + 20; i++) await page.keyboard.press("Tab");
  // Round again from the top, so the controls above the walk view are reached too.
  await page.evaluate(() => document.activeElement.blur());
  for (let i = 0; i < tabbed.wanted.length + 20; i++) await page.keyboard.press("Tab");
  const reached = await page.evaluate(() => [...window.tabStops.entries()].map(([k, v]) => [String(k), v]));
  const reachedKeys = new Map(reached);
  const missed = tabbed.wanted.filter((k) => !reachedKeys.has(k));
  const unmarked = reached.filter(([, v]) => !v.outline).map(([, v]) => v.what);
  check(tabbed.wanted.length > 100 && missed.length === 0,
    `Tab reaches every one of the page's ${tabbed.wanted.length} tab stops (missed: ${missed.map((k) => tabbed.names[Number(k)] || k).join(", ")})`);
  check(unmarked.length === 0, `every control shows a visible outline when it has the focus (without: ${unmarked.join(", ")})`);
  await page.click("#close-3d");

  // A bad value is refused, and the message stands beside its field.
  shown = await shownNow();
  await setField("generator.MapWidth", "0");
  await page.waitForFunction(() => !document.querySelector('[id="error-generator.MapWidth"]').hidden, { timeout: 60000 });
  const message = await page.$eval('[id="error-generator.MapWidth"]', (e) => e.textContent);
  check(/"generator.MapWidth": must be 1 to 4096\b.*found 0/.test(message), `the error stands beside MapWidth: ${message}`);
  check(await page.$eval('[id="field-generator.MapWidth"]', (e) => e.classList.contains("invalid")), "the field is marked");
  await shoot(page, "bad-value");
  await setField("generator.MapWidth", "12");
  await settled(shown);
  check(await page.$eval('[id="error-generator.MapWidth"]', (e) => e.hidden), "a good value clears the error");

  // A variation record naming no asset is refused beside its list.
  const list = '[id="field-physicalMap.corridorFloorVariations"]';
  shown = await shownNow();
  await page.click(`${list} > button`);
  // A record shows the name and a picture of the asset it names.
  await page.type(`${list} .record .choice`, "Korvane_Resources/3D/StandardMap/DefaultCorridorFloor");
  const pictured = await page.waitForFunction((selector) => {
    const row = document.querySelector(`${selector} .record`);
    const picture = row.querySelector(".asset-thumbnail");
    return row.querySelector(".asset-name").textContent === "DefaultCorridorFloor" && !picture.hidden &&
      picture.complete && picture.naturalWidth === 48 && /DefaultCorridorFloor/.test(picture.alt);
  }, { timeout: 60000 }, list).then(() => true, () => false);
  check(pictured, "a variation record shows its asset's name and picture");
  await (await page.$('[id="row-physicalMap.corridorFloorVariations"]')).scrollIntoView();
  await shoot(page, "variation-picture");
  await page.click(`${list} .record .choice`, { clickCount: 3 });
  await page.keyboard.press("Backspace");
  await page.type(`${list} .record .choice`, "Korvane_Resources/Nowhere");
  check(await page.$eval(`${list} .record`, (row) => row.querySelector(".asset-thumbnail").hidden &&
    /not an asset/.test(row.querySelector(".asset-name").textContent)), "a record naming no asset says so, without a picture");
  check(await page.$eval(list, (e) => { const h = e.querySelector(".record-heading"); return h && !h.hidden && /asset/.test(h.textContent); }) &&
    /record 1: asset/.test(await page.$eval(`${list} .record .choice`, (e) => e.getAttribute("aria-label"))),
    "the variation records are labelled: a heading and each input named");
  await page.waitForFunction(() => /Nowhere"/.test(document.querySelector('[id="error-physicalMap.corridorFloorVariations"]').textContent), { timeout: 60000 });
  const recordError = await page.$eval('[id="error-physicalMap.corridorFloorVariations"]', (e) => e.textContent);
  check(/corridorFloorVariations\[0\]\.choice.*Korvane_Resources\/Nowhere/.test(recordError), `the error stands beside the variation list: ${recordError}`);
  await (await page.$('[id="row-physicalMap.corridorFloorVariations"]')).scrollIntoView();
  await shoot(page, "bad-variation");
  await page.click(`${list} .record button`);
  await page.click(`${list} .use-default`);
  await settled(shown);
  check(await page.$eval('[id="error-physicalMap.corridorFloorVariations"]', (e) => e.hidden), "removing the record clears the error");

  // The downloaded settings make the same dump again.
  const g4 = await generation();
  await page.click("#download-settings");
  const downloaded = path.join(downloads, `korvane-settings-${g4.seed}.json`);
  for (let i = 0; i < 100 && !fs.existsSync(downloaded); i++) await new Promise((r) => setTimeout(r, 100));
  check(fs.existsSync(downloaded), `the settings were downloaded as ${path.basename(downloaded)}`);
  const served = await (await fetch(new URL(`api/generations/${g4.id}/dump?stage=built`, url))).text();
  const again = tool("generate", downloaded, "--dump", "built").toString();
  check(again === served, "the downloaded settings regenerate the same built dump");
  await page.click("#download-glb");
  const glb = path.join(downloads, `korvane-${g4.seed}.glb`);
  for (let i = 0; i < 100 && !fs.existsSync(glb); i++) await new Promise((r) => setTimeout(r, 100));
  check(fs.existsSync(glb) && fs.readFileSync(glb).subarray(0, 4).toString() === "glTF", "the .glb was downloaded");
  // The picture and the dump of the stage shown are the tool's for the downloaded settings.
  await page.click("input[name=stage][value=interpreted]");
  await page.click("#download-png");
  await page.click("#download-dump");
  const png = path.join(downloads, `korvane-${g4.seed}-interpreted.png`);
  const dump = path.join(downloads, `korvane-${g4.seed}-interpreted.json`);
  for (let i = 0; i < 300 && !(fs.existsSync(png) && fs.existsSync(dump)); i++) await new Promise((r) => setTimeout(r, 100));
  const toolPng = path.join(out, "tool-downloaded-interpreted.png");
  tool("generate", downloaded, "--dump", "interpreted", "--out", path.join(out, "tool-downloaded-interpreted.json"),
    "--png", toolPng);
  check(fs.existsSync(png) && fs.readFileSync(png).equals(fs.readFileSync(toolPng)),
    "the downloaded PNG of the interpreted stage is the tool's");
  check(fs.existsSync(dump) &&
    fs.readFileSync(dump).equals(fs.readFileSync(path.join(out, "tool-downloaded-interpreted.json"))),
    "the downloaded dump of the interpreted stage is the tool's");
  check(pageErrors.length === 0, `no errors in the page (${pageErrors.join("; ")})`);
  check(policyViolations.length === 0,
    `the page's own scripts, styles and pictures are within its policy (${policyViolations.join("; ")})`);
  // A script put into the page by anything but the page's files does not run.
  const injected = await page.evaluate(() => new Promise((resolve) => {
    const script = document.createElement("script");
    script.textContent = "window.injectedScriptRan = true;";
    document.body.append(script);
    setTimeout(() => resolve(window.injectedScriptRan === true), 200);
  }));
  check(!injected && policyViolations.length === 1, "an injected inline script is refused by the page's policy");

  // Started from a settings file that names an asset manifest, the page keeps the name, offers the
  // manifest's assets and its generations are built with them.
  const pack = path.join(out, "pack");
  fs.mkdirSync(pack, { recursive: true });
  for (const name of ["moss.png", "block.glb", "own-assets.json", "meshes3d.settings.json"])
    fs.copyFileSync(path.join(testData, "own_assets", name), path.join(pack, name));
  const own = await startServer([path.join(pack, "meshes3d.settings.json")]);
  try {
    const ownPage = await browser.newPage();
    await ownPage.goto(own.url);
    await ownPage.waitForFunction(() => window.workbench.shown > 0 && !window.workbench.busy, { timeout: 120000 });
    const g5 = await ownPage.evaluate(() => window.workbench.state.generation);
    const ownSettings = JSON.parse(await (await fetch(new URL(`api/generations/${g5.id}/settings`, own.url))).text());
    check(ownSettings.assets === "own-assets.json", "the page posts the manifest its settings file names");
    const ownDump = await (await fetch(new URL(`api/generations/${g5.id}/dump?stage=built`, own.url))).text();
    check(ownDump.includes('"My/Blocks/MossBlock"'), "the walls are the manifest's own block");
    const offered = await ownPage.waitForFunction(() => [...document.querySelectorAll("#assets-objectTemplate option")]
      .some((o) => o.value === "My/Blocks/MossBlock"), { timeout: 60000 }).then(() => true, () => false);
    check(offered, "the manifest's templates are offered beside the built-in ones");
    await shoot(ownPage, "own-assets");
  } finally {
    own.server.kill("SIGTERM");
  }
} catch (error) {
  check(false, `the browser test ran to its end: ${error.stack || error}`);
} finally {
  await browser.close();
  server.kill("SIGTERM");
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
