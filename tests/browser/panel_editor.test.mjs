// The panel editor in the page, under `gaugehost edit` on a copy of a small
// panel in a folder of its own: gauges moved, snapped, sized, aligned and
// deleted by the mouse and by a finger, dropped from the palette, undone
// and redone, other pages' edits shown, and the save, whose file
// `gaugehost panel` then lists and draws.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { startServer, launchBrowser, gaugehost, waitForFrame } from "./live_panel.mjs";

const fixture = fs.readFileSync(fileURLToPath(new URL("editor_panel.cfg", import.meta.url)), "latin1");
const desktop = {viewport: {width: 1600, height: 1000}};
const tablet = {viewport: {width: 1024, height: 768}, hasTouch: true, isMobile: true};

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser.close(); });

// `gaugehost edit` on a panel.cfg holding `text` in a new folder.
async function editing(text, body) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "tarvane-edit-"));
  const config = path.join(folder, "panel.cfg");
  fs.writeFileSync(config, text, "latin1");
  const server = await startServer([], config, "edit");
  try {
    await body(server, config);
  } finally {
    await server.stop();
    fs.rmSync(folder, {recursive: true, force: true});
  }
}

// A page of the editor, ready, its first window drawn if it has one; an
// error thrown on the page fails the test when it closes.
async function openEditor(url, options = desktop) {
  const page = await browser.newPage(options);
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  page.checkErrors = () => assert.deepEqual(errors, []);
  await page.goto(url);
  await page.waitForSelector("body[data-ready=true]");
  if (await page.evaluate(() => live.panel.windows.length > 0)) await waitForFrame(page, 0, 0);
  return page;
}

async function closing(page) {
  page.checkErrors();
  await page.close();
}

// The gauges of a window as the edit state has them: key -> [x, y, w, h].
async function places(page, section = "Window00") {
  const state = await page.evaluate(() => fetch("/api/edit").then((r) => r.json()));
  const window = state.windows.find((w) => w.section === section);
  return Object.fromEntries(window.gauges.map((g) => [g.key, [g.x, g.y, g.w, g.h]]));
}

// Window pixel (x, y) of window `index` on the screen.
async function screenPoint(page, index, [x, y]) {
  const box = await page.locator(`.edit-overlay[data-window="${index}"]`).boundingBox();
  const {width, height} = await page.evaluate((i) => live.panel.windows[i], index);
  return {x: box.x + (x * box.width) / width, y: box.y + (y * box.height) / height};
}

// Waits until the inspector shows the gauge line `key`.
async function selected(page, key) {
  await page.waitForFunction((k) => document.getElementById("inspect-key").value === k &&
                                    !document.getElementById("inspect-one").hidden, key);
}

const revision = (page) => page.evaluate(() => Number(document.body.dataset.editRevision));

// Does what `act` does and waits until the page shows the edit state that
// came of it.
async function edited(page, act) {
  const was = await revision(page);
  await act();
  await page.waitForFunction((r) => Number(document.body.dataset.editRevision) > r, was);
}

// The mouse pressed at the first point, moved through to the last.
async function mouseDrag(page, from, to, {whileHeld} = {}) {
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(to.x, to.y, {steps: 8});
  if (whileHeld) await whileHeld();
  await page.mouse.up();
}

// A finger put down at `from`, moved to `to` in steps, and lifted.
async function fingerDrag(page, from, to) {
  const cdp = await page.context().newCDPSession(page);
  const at = (p) => [{x: p.x, y: p.y, id: 1}];
  await cdp.send("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: at(from)});
  for (let i = 1; i <= 8; ++i) {
    const p = {x: from.x + ((to.x - from.x) * i) / 8, y: from.y + ((to.y - from.y) * i) / 8};
    await cdp.send("Input.dispatchTouchEvent", {type: "touchMove", touchPoints: at(p)});
  }
  await cdp.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: []});
  await cdp.detach();
}

async function paletteHandle(page, gauge) {
  const picture = page.locator(`.palette-gauge[data-gauge="${gauge}"] img`);
  await picture.scrollIntoViewIfNeeded();
  const box = await picture.boundingBox();
  return {x: box.x + box.width / 2, y: box.y + box.height / 2};
}

// The edits the page posts from now on.
function watchEdits(page) {
  const posted = [];
  page.on("request", (r) => {
    if (r.method() === "POST" && new URL(r.url()).pathname === "/api/edit") posted.push(JSON.parse(r.postData()));
  });
  return posted;
}

// Whether the overlay shows a guide's magenta within 2 of its pixels
// across window pixel (x, y).
async function guideShown(page, index, [x, y]) {
  return page.evaluate(([i, x, y]) => {
    const overlay = document.querySelector(`.edit-overlay[data-window="${i}"]`);
    const scale = overlay.width / live.panel.windows[i].width;
    const row = overlay.getContext("2d").getImageData(Math.round(x * scale) - 2, Math.round(y * scale), 5, 1).data;
    for (let p = 0; p < row.length; p += 4)
      if (row[p] > 200 && row[p + 1] < 120 && row[p + 2] > 200 && row[p + 3] > 100) return true;
    return false;
  }, [index, x, y]);
}

// On a screen of two pixels to the CSS pixel, which the overlay draws at.
test("the mouse moves, snaps, sizes, aligns and deletes gauges, each gesture one step to undo", async () => {
  await editing(fixture, async (server) => {
    const page = await openEditor(server.url, {...desktop, deviceScaleFactor: 2});
    const posted = watchEdits(page);
    const point = (p) => screenPoint(page, 0, p);

    // the airspeed indicator's middle dragged 110 right and 60 down
    await edited(page, async () => mouseDrag(page, await point([90, 90]), await point([200, 150])));
    assert.deepEqual((await places(page)).gauge00, [150, 100, 100, 100]);
    // its bottom right corner 50 right and 20 down: the wider change wins, the aspect kept
    await edited(page, async () => mouseDrag(page, await point([250, 200]), await point([300, 220])));
    assert.deepEqual((await places(page)).gauge00, [150, 100, 150, 150]);
    // its right edge 30 left with Shift: the height stays
    await page.keyboard.down("Shift");
    await edited(page, async () => mouseDrag(page, await point([300, 175]), await point([270, 175])));
    await page.keyboard.up("Shift");
    assert.deepEqual((await places(page)).gauge00, [150, 100, 120, 150]);

    // the fire light's left edge brought 4 pixels short of the airspeed's
    // right edge snaps onto it, the guide drawn down the window meanwhile
    const guide = async () => assert.ok(await guideShown(page, 0, [270, 380]), "no guide at the snapped edge");
    await edited(page, async () => mouseDrag(page, await point([420, 60]), await point([294, 320]), {whileHeld: guide}));
    assert.deepEqual((await places(page)).gauge01, [270, 300, 40, 40]);
    assert.equal(posted.length, 4);  // one for each gesture
    assert.ok(posted.every((p) => p.edits.length === 1 && p.edits[0].op === "place"), JSON.stringify(posted));

    // a band over both, aligned by their tops, moved together (their top
    // onto the window's middle line), then deleted by the key
    await mouseDrag(page, await point([5, 5]), await point([595, 395]));
    await edited(page, () => page.getByRole("button", {name: "Align top edges"}).click());
    assert.deepEqual(await places(page), {gauge00: [150, 100, 120, 150], gauge01: [270, 100, 40, 40]});
    await edited(page, async () => mouseDrag(page, await point([200, 150]), await point([200, 253])));
    const moved = {gauge00: [150, 200, 120, 150], gauge01: [270, 200, 40, 40]};
    assert.deepEqual(await places(page), moved);
    await edited(page, () => page.keyboard.press("Delete"));
    assert.deepEqual(await places(page), {});

    // undone step by step: the button, Ctrl+Z; Ctrl+Shift+Z and Ctrl+Y redo
    await edited(page, () => page.getByRole("button", {name: "Undo (Ctrl+Z)"}).click());
    assert.deepEqual(await places(page), moved);
    await edited(page, () => page.keyboard.press("Control+z"));
    await edited(page, () => page.keyboard.press("Control+z"));
    assert.deepEqual(await places(page), {gauge00: [150, 100, 120, 150], gauge01: [270, 300, 40, 40]});
    await edited(page, () => page.keyboard.press("Control+Shift+z"));
    await edited(page, () => page.keyboard.press("Control+y"));
    assert.deepEqual(await places(page), moved);
    // the live panel draws the gauges at their new places too
    const drawn = await page.evaluate(() => live.panel.windows[0].gauges.map((g) => [g.key, g.x, g.y, g.w, g.h]));
    assert.deepEqual(drawn, [["gauge00", 150, 200, 120, 150], ["gauge01", 270, 200, 40, 40]]);
    await closing(page);
  });
});

// A finger's coordinates are whole CSS pixels, more than a window pixel
// apart on a tablet: the places the finger drops at are those snapping
// pins, and the size it makes is checked for its aspect.
test("a finger moves and sizes a gauge and drops one from the palette", async () => {
  await editing(fixture, async (server) => {
    const page = await openEditor(server.url, tablet);
    const point = (p) => screenPoint(page, 0, p);
    // the fire light to the window's middle line, just below the airspeed's bottom edge
    await edited(page, async () => fingerDrag(page, await point([420, 60]), await point([322, 162])));
    assert.deepEqual((await places(page)).gauge01, [300, 140, 40, 40]);
    await edited(page, async () => fingerDrag(page, await point([340, 180]), await point([362, 200])));
    const [x, y, w, h] = (await places(page)).gauge01;
    assert.deepEqual([x, y, w === h], [300, 140, true]);
    assert.ok(Math.abs(w - 62) <= 1, `sized to ${w}`);

    // a fire light from the palette, its middle dropped 2 pixels off the
    // airspeed's middle line, its bottom 2 pixels short of the window's
    await edited(page, async () => fingerDrag(page, await paletteHandle(page, "Fire_Light"), await point([92, 378])));
    const added = Object.entries(await places(page)).filter(([key]) => !["gauge00", "gauge01"].includes(key));
    assert.deepEqual(added.map(([, place]) => place), [[70, 360, 40, 40]]);
    await closing(page);
  });
});

test("another page's edits show, a window resized, a window added and its adding undone", async () => {
  await editing(fixture, async (server) => {
    const [first, second] = [await openEditor(server.url), await openEditor(server.url)];
    // a window's own page takes its window's new size
    const own = await browser.newPage(desktop);
    await own.goto(`${server.url}?window=0`);
    await own.waitForSelector("body[data-ready=true]", {state: "attached"});
    await edited(second, () => first.locator("#window-h").fill("300")
      .then(() => first.keyboard.press("Tab")));
    await own.waitForFunction(() => live.panel.windows[0].height === 300 &&
                                    document.getElementById("window-0").height === Math.round(300 * live.windows.get(0).scale));
    await own.close();
    await first.getByRole("textbox", {name: "New window's title"}).fill("Radios");
    await first.getByRole("spinbutton", {name: "New window's width"}).fill("300");
    await first.getByRole("spinbutton", {name: "New window's height"}).fill("200");
    await first.getByRole("button", {name: "Add window"}).click();
    for (const page of [first, second]) {
      await page.locator("#window-1").waitFor({state: "visible"});
      await waitForFrame(page, 1, 0);
      assert.equal(await page.locator("#edit-window option").count(), 2);
      assert.equal(await page.locator("#window-list button[data-window='1']").textContent(), "Radios");
    }
    assert.deepEqual(await first.evaluate(() => [live.panel.windows[1].width, live.panel.windows[1].height]),
                     [300, 200]);
    // the other page drops a gauge on the new window; the first sees it drawn there
    const onSecond = await screenPoint(second, 1, [150, 100]);
    await edited(first, async () => mouseDrag(second, await paletteHandle(second, "Fire_Light"), onSecond));
    assert.deepEqual(Object.values(await places(first, "Window01")), [[130, 80, 40, 40]]);
    await first.waitForFunction(() => live.panel.windows[1].gauges.length === 1);

    await second.keyboard.press("Control+z");
    await second.keyboard.press("Control+z");
    await first.locator("#window-1").waitFor({state: "detached"});
    assert.equal(await first.locator("#edit-window option").count(), 1);
    assert.equal(await first.locator("#window-list button").count(), 1);
    await closing(first);
    await closing(second);
  });
});

// The pixels of two pictures, by the browser: the box holding every pixel
// that differs.
async function differingBox(page, before, after) {
  return page.evaluate(async ([a, b]) => {
    const pixels = async (base64) => {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], {type: "image/png"}));
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      canvas.getContext("2d").drawImage(bitmap, 0, 0);
      return {width: bitmap.width, data: canvas.getContext("2d").getImageData(0, 0, bitmap.width, bitmap.height).data};
    };
    const [first, second] = [await pixels(a), await pixels(b)];
    const box = {left: Infinity, top: Infinity, right: -Infinity, bottom: -Infinity};
    for (let i = 0; i < first.data.length; i += 4) {
      if (first.data[i] === second.data[i] && first.data[i + 1] === second.data[i + 1] &&
          first.data[i + 2] === second.data[i + 2]) continue;
      const x = (i / 4) % first.width, y = Math.floor(i / 4 / first.width);
      Object.assign(box, {left: Math.min(box.left, x), top: Math.min(box.top, y),
                          right: Math.max(box.right, x + 1), bottom: Math.max(box.bottom, y + 1)});
    }
    return box;
  }, [before.toString("base64"), after.toString("base64")]);
}

function drawn(config, picture) {
  execFileSync(gaugehost, ["panel", config, "-o", picture]);
  return fs.readFileSync(picture);
}

test("a gauge dropped from the palette is saved after the diff is shown, and drawn there by gaugehost panel", async () => {
  await editing(fixture, async (server, config) => {
    const page = await openEditor(server.url);
    const before = drawn(config, `${config}.before.png`);
    await page.getByRole("searchbox", {name: "Filter the gauges"}).fill("altim");
    const shown = await page.locator(".palette-gauge:visible").evaluateAll((items) => items.map((i) => i.dataset.gauge));
    const palette = await page.evaluate(() => fetch("/api/edit/palette").then((r) => r.json()));
    assert.deepEqual(shown, palette.gauges.map((g) => g.gauge).filter((name) => /altim/i.test(name)));
    assert.ok(shown.includes("Altimeter") && shown.length < palette.gauges.length, shown.join());
    await edited(page, async () => mouseDrag(page, await paletteHandle(page, "Altimeter"), await screenPoint(page, 0, [230, 300])));
    assert.deepEqual((await places(page)).gauge02, [180, 244, 100, 112]);
    await selected(page, "gauge02");
    await page.locator("#edit-unsaved").waitFor({state: "visible"});

    await page.getByRole("button", {name: "Save the panel configuration\u2026"}).click();
    const added = page.locator("#save-diff .diff-added");
    await added.first().waitFor();
    assert.deepEqual(await added.allTextContents(), ["+gauge02=Tarvane!Altimeter, 180, 244, 100, 112\n"]);
    assert.equal(await page.locator("#save-diff .diff-removed").count(), 0);
    await edited(page, () => page.getByRole("button", {name: "Save", exact: true}).click());
    await page.locator("#save-dialog").waitFor({state: "hidden"});
    assert.match(await page.locator("#edit-status").textContent(), /previous file kept as .*panel\.cfg\.bak/);
    assert.equal(fs.readFileSync(`${config}.bak`, "latin1"), fixture);
    assert.ok(await page.locator("#edit-unsaved").isHidden());

    const list = execFileSync(gaugehost, ["panel", config, "--list"]).toString();
    assert.match(list, /^gauge Window00 gauge02 Altimeter 180,244 100x112 params=none$/m);
    const box = await differingBox(page, before, drawn(config, `${config}.after.png`));
    assert.ok(box.left >= 180 && box.top >= 244 && box.right <= 280 && box.bottom <= 356, JSON.stringify(box));
    assert.ok(box.right - box.left > 80 && box.bottom - box.top > 80, JSON.stringify(box));

    // the file changed by another program: the next save is refused, said so
    fs.appendFileSync(config, "// changed meanwhile\n");
    await edited(page, () => page.keyboard.press("ArrowRight"));
    assert.deepEqual((await places(page)).gauge02, [181, 244, 100, 112]);
    await page.getByRole("button", {name: "Save the panel configuration\u2026"}).click();
    await page.locator("#save-diff .diff-added").first().waitFor();
    await page.getByRole("button", {name: "Save", exact: true}).click();
    await page.locator("#save-answer").filter({hasText: /^Not saved: /}).waitFor();
    assert.match(await page.locator("#save-answer").textContent(), /disk/);
    assert.ok(await page.locator("#save-dialog").isVisible());
    assert.ok(await page.locator("#edit-unsaved").isVisible());
    const theirs = fs.readFileSync(config, "latin1");
    assert.match(theirs, /gauge02=Tarvane!Altimeter, 180, .*\n\/\/ changed meanwhile\n$/);

    // saved over it when asked, the other program's file kept as the backup
    const over = page.getByRole("button", {name: "Save over it (the file on disk kept as panel.cfg.bak)"});
    await edited(page, () => over.click());
    await page.locator("#save-dialog").waitFor({state: "hidden"});
    assert.ok(await page.locator("#edit-unsaved").isHidden());
    assert.equal(fs.readFileSync(`${config}.bak`, "latin1"), theirs);
    const mine = fs.readFileSync(config, "latin1");
    assert.match(mine, /^gauge02=Tarvane!Altimeter, 181, 244, 100, 112\r?\n/m);
    assert.doesNotMatch(mine, /changed meanwhile/);
    await page.getByRole("button", {name: "Save the panel configuration\u2026"}).click();
    assert.ok(await over.isHidden());
    await closing(page);
  });
});

test("a designer builds a small panel from an empty panel.cfg", async () => {
  await editing("", async (server, config) => {
    const page = await openEditor(server.url);
    await page.getByRole("textbox", {name: "New window's title"}).fill("Engine");
    await page.getByRole("spinbutton", {name: "New window's width"}).fill("400");
    await page.getByRole("spinbutton", {name: "New window's height"}).fill("300");
    await edited(page, () => page.getByRole("button", {name: "Add window"}).click());
    await page.locator("#window-0").waitFor({state: "visible"});
    await waitForFrame(page, 0, 0);

    await edited(page, async () => mouseDrag(page, await paletteHandle(page, "Fire_Light"), await screenPoint(page, 0, [60, 60])));
    await edited(page, async () => mouseDrag(page, await paletteHandle(page, "Registration"), await screenPoint(page, 0, [250, 212.5])));
    await selected(page, "gauge01");

    // the string checked as typed: a remark the reader of panel.cfg cuts
    const parameters = page.getByRole("textbox", {name: "Parameter string"});
    await parameters.fill("tTRV-1 // the registration");
    await page.locator("#inspect-warnings li").first().waitFor();
    // which the file cannot hold: refused, said so, nothing changed
    const was = await revision(page);
    await parameters.press("Enter");
    await page.locator("#edit-status[data-kind=error]").waitFor();
    assert.match(await page.locator("#edit-status").textContent(), /parameters/i);
    assert.equal(await revision(page), was);
    await parameters.fill("tTRV-1 r255 g200 b0");
    await page.waitForFunction(() => document.querySelectorAll("#inspect-warnings li").length === 0 &&
                                     /TRV-1/.test(document.getElementById("inspect-reads").textContent));
    await edited(page, () => parameters.press("Enter"));

    // the fire light chosen by the keyboard and placed by its fields; the
    // window renamed and given a colour
    await page.getByRole("combobox", {name: "Gauge to select"}).selectOption("gauge00");
    await selected(page, "gauge00");
    await edited(page, () => page.getByRole("spinbutton", {name: "X", exact: true}).fill("50").then(() => page.keyboard.press("Tab")));
    await edited(page, () => page.getByRole("textbox", {name: "Title", exact: true}).fill("Engines")
      .then(() => page.keyboard.press("Tab")));
    await edited(page, () => page.locator("#window-colour").fill("#1e2832"));
    await page.waitForFunction(() => document.querySelector("#window-list button").textContent === "Engines");

    await page.getByRole("button", {name: "Save the panel configuration\u2026"}).click();
    await page.locator("#save-diff .diff-added").first().waitFor();
    await edited(page, () => page.getByRole("button", {name: "Save", exact: true}).click());
    assert.equal(fs.readFileSync(config, "latin1"), [
      "[Window Titles]",
      "Window00=Engines",
      "",
      "[Window00]",
      "size_mm=400,300",
      "visible=1",
      "ident=MAIN_PANEL",
      "background_color=30,40,50",
      "gauge00=Tarvane!Fire_Light, 50, 40, 40, 40",
      "gauge01=Tarvane!Registration, 175, 200, 150, 25, tTRV-1 r255 g200 b0",
      "",
    ].join("\r\n"));
    await closing(page);
  });
});

test("the problems the live panel's load finds are listed, and go once mended", async () => {
  const text = `${fixture}gauge02=Tarvane!No_Such_Gauge, 200, 200, 50, 50\n`;
  const line = text.split("\n").findIndex((l) => l.startsWith("gauge02=")) + 1;
  await editing(text, async (server) => {
    const page = await openEditor(server.url);
    await page.locator("#edit-problems-box").waitFor();
    assert.deepEqual(await page.locator("#edit-problems li").allTextContents(),
                     [`line ${line}: gauge02=Tarvane!No_Such_Gauge: no gauge of that name in this module; outlined in magenta`]);
    await page.getByRole("combobox", {name: "Gauge to select"}).selectOption("gauge02");
    await selected(page, "gauge02");
    await edited(page, () => page.getByRole("button", {name: "Delete the selected gauges (Delete)"}).click());
    await page.locator("#edit-problems-box").waitFor({state: "hidden"});
    await closing(page);
  });
});

// Every input, select and button the editor adds has a name a screen
// reader reads.
test("every control of the editor has an accessible name", async () => {
  await editing(fixture, async (server) => {
    const page = await openEditor(server.url);
    await page.getByRole("button", {name: "Edit the panel", pressed: true}).waitFor();
    const airspeed = await screenPoint(page, 0, [90, 90]);
    await page.mouse.click(airspeed.x, airspeed.y);
    await page.locator("#inspect-one").waitFor({state: "visible"});
    const unnamed = [];
    for (const control of await page.locator("#edit-bar, #side details[id^=edit-]").locator("input, select, button").all()) {
      if (!(await control.isVisible())) continue;
      const snapshot = await control.ariaSnapshot();
      if (!/^- \w+ "[^"]+"/.test(snapshot)) unnamed.push(await control.evaluate((e) => e.outerHTML.slice(0, 80)));
    }
    assert.deepEqual(unnamed, []);
    // flying: the clicks go to the gauges again, the editor's tools away
    await page.getByRole("button", {name: "Edit the panel"}).click();
    await page.getByRole("button", {name: "Edit the panel", pressed: false}).waitFor();
    assert.ok(await page.locator(".edit-overlay").first().isHidden());
    const taken = page.waitForResponse((r) => r.url().endsWith("/api/click"));
    await page.mouse.click(airspeed.x, airspeed.y);
    assert.ok((await taken).ok());
    await closing(page);
  });
});
