// The live panel on a tablet: Chromium with touch emulated at 1024 x 768,
// the gauges worked by a finger (taps through playwright, long presses,
// drags and held fingers as touch events sent over the DevTools protocol);
// the sounds played by the page a click was made on and by the panel's
// speaker; every control named for a screen reader.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import {
  startServer, launchBrowser, openPage, gaugeBox, waitForFrame, waitForDrawn, clickGauge,
  centre, logText, waitForLogLine, waitUntil,
} from "./live_panel.mjs";

const landingLightsKey = 65751;
const switchClickSound = 10;
const tablet = {viewport: {width: 1024, height: 768}, hasTouch: true, isMobile: true};

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser.close(); });

async function withTablet(body) {
  const server = await startServer();
  const page = await openPage(browser, server.url, tablet);
  try {
    await body(page, server);
  } finally {
    await page.close();
    await server.stop();
  }
}

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A finger put down at the first point, moved through the others (a
// frame's time apart), held there `holdMs` and lifted.
async function finger(page, points, holdMs = 0) {
  const cdp = await page.context().newCDPSession(page);
  const at = (p) => [{x: p.x, y: p.y, id: 1}];
  await cdp.send("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: at(points[0])});
  for (const point of points.slice(1)) {
    await pause(16);
    await cdp.send("Input.dispatchTouchEvent", {type: "touchMove", touchPoints: at(point)});
  }
  await pause(holdMs);
  await cdp.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: []});
  await cdp.detach();
}

// The clicks the page sends from now on, as their bodies.
function watchClicks(page) {
  const clicks = [];
  page.on("request", (request) => {
    if (request.url().endsWith("/api/click")) clicks.push(JSON.parse(request.postData()));
  });
  return clicks;
}

async function tapGauge(page, name, at = {x: 0.5, y: 0.5}) {
  const box = await gaugeBox(page, name);
  const taken = page.waitForResponse((r) => r.url().endsWith("/api/click"));
  await page.touchscreen.tap(box.x + box.width * at.x, box.y + box.height * at.y);
  assert.ok((await taken).ok());
  return box;
}

async function openWindowByTap(page, button, popupIndex) {
  await tapGauge(page, button);
  await page.locator(`#popup-${popupIndex}`).waitFor({state: "visible"});
  await waitForFrame(page, popupIndex, 0);
}

// Window pixel (x, y) on the screen.
async function windowPoint(page, window, x, y) {
  const canvas = page.locator(`#window-${window}`);
  const box = await canvas.boundingBox();
  const scale = box.width / (await canvas.evaluate((c) => c.width));
  return {x: box.x + x * scale, y: box.y + y * scale};
}

// The COM radio's frequency as its tooltip tells it.
async function comFrequency(page) {
  return page.evaluate(async () => {
    const q = new URLSearchParams({window: 1, gauge: "Radio_COM", x: 20, y: 20});
    return (await fetch(`/api/tooltip?${q}`).then((r) => r.json())).text.match(/\d+\.\d+/)[0];
  });
}

// The ILS approach tunes COM1 to 118.700; the units knob's upper half
// steps it a MHz up at each click.
async function tunedComKnob(page) {
  await page.locator("button[data-preset=ils_approach]").click();
  await waitForLogLine(page, /preset ils_approach/);
  await openWindowByTap(page, "Radios_Toggle", 1);
  assert.equal(await comFrequency(page), "118.700");
  const box = await gaugeBox(page, "Radio_COM");
  return {x: box.x + box.width * (133 / 240), y: box.y + box.height * (30 / 200)};
}

test("a tap on a switch clicks it once, as a left click", async () => {
  await withTablet(async (page) => {
    await openWindowByTap(page, "Electricity_Toggle", 8);
    const clicks = watchClicks(page);
    await tapGauge(page, "Landing_Lights_Switch");
    await waitForLogLine(page, new RegExp(`key ${landingLightsKey} 0`));
    await pause(500);  // past a long press and a repeat
    assert.deepEqual(clicks.map((c) => c.kind), ["left"]);
    assert.match(await logText(page), /click left on Landing_Lights_Switch/);
  });
});

// The switch takes no right click: its tooltip shows, and nothing is
// clicked. VOR1's course knob takes one: the long press makes it.
test("a long press shows the tooltip, or right-clicks where a right click is taken", async () => {
  await withTablet(async (page) => {
    await openWindowByTap(page, "Electricity_Toggle", 8);
    const clicks = watchClicks(page);
    await finger(page, [centre(await gaugeBox(page, "Landing_Lights_Switch"))], 800);
    await page.locator("#tooltip").waitFor({state: "visible"});
    assert.match(await page.locator("#tooltip").innerText(), /^Landing lights switch: /);
    assert.deepEqual(clicks, []);

    await page.locator("#popup-8 .title button").click();
    const knob = await windowPoint(page, 0, 998, 250);
    const taken = page.waitForResponse((r) => r.url().endsWith("/api/click"));
    await finger(page, [knob], 800);
    assert.ok((await taken).ok());
    assert.deepEqual(clicks.map((c) => [c.kind, c.gauge]), [["right", "VOR1"]]);
    await waitForLogLine(page, /click right on VOR1/);
  });
});

test("a finger dragged on the COM knob steps the frequency as the mouse does", async () => {
  await withTablet(async (page) => {
    const knob = await tunedComKnob(page);
    const clicks = watchClicks(page);
    const path = [0, 1, 2, 3, 4, 5].map((i) => ({x: knob.x + 8 * i, y: knob.y + 2 * i}));
    await finger(page, path);
    await waitUntil(async () => (await comFrequency(page)) !== "118.700", "the frequency to step");
    assert.match(await comFrequency(page), /^1(19|[2-3]\d)\.700$/);
    assert.equal(clicks[0].kind, "left");
    assert.ok(clicks.some((c) => c.kind === "drag"), JSON.stringify(clicks));
  });
});

test("a finger held on the COM knob repeats, stepping the frequency again and again", async () => {
  await withTablet(async (page) => {
    const knob = await tunedComKnob(page);
    const clicks = watchClicks(page);
    await finger(page, [knob], 1200);
    await waitForDrawn(page, 1);
    const megahertz = Number(await comFrequency(page));
    assert.ok(megahertz >= 120.7, `the frequency went to ${megahertz}`);
    assert.equal(clicks[0].kind, "left");
    assert.ok(clicks.filter((c) => c.kind === "repeat").length > 1, JSON.stringify(clicks));
  });
});

// Three pages of one panel: a tablet that clicks, a desktop that claims
// the speaker, a third that does neither. The click's sound plays on the
// tablet and on the speaker, not on the third; the speaker's claim is the
// last one made, every page told.
test("the clicking page and the speaker play a click's sound, a third page does not", async () => {
  const server = await startServer();
  const desktop = {viewport: {width: 1600, height: 1000}};
  const [tabletPage, speaker, third] = [await openPage(browser, server.url, tablet),
                                        await openPage(browser, server.url, desktop),
                                        await openPage(browser, server.url, desktop)];
  try {
    const pages = [tabletPage, speaker, third];
    for (const page of pages) await page.evaluate(() => startAudio());
    const fetched = new Map(pages.map((page) => [page, 0]));
    for (const page of pages)
      page.on("request", (r) => { if (r.url().includes("/api/sound?")) fetched.set(page, fetched.get(page) + 1); });

    await third.getByRole("checkbox", {name: "Speaker for the whole panel"}).check();
    await speaker.getByRole("checkbox", {name: "Speaker for the whole panel"}).check();
    for (const page of pages)
      await page.waitForFunction(() => live.speaker !== null &&
                                        document.getElementById("speaker").checked === (live.speaker === live.pageId));
    assert.deepEqual(await Promise.all(pages.map((p) => p.locator("#speaker").isChecked())), [false, true, false]);

    await openWindowByTap(tabletPage, "Electricity_Toggle", 8);
    await tapGauge(tabletPage, "Landing_Lights_Switch");
    const played = (page) => page.evaluate((id) => live.played.get(id) || 0, switchClickSound);
    for (const page of [tabletPage, speaker]) await waitUntil(() => played(page), "the click's sound played");
    await waitForLogLine(third, new RegExp(`sound ${switchClickSound}`));
    await pause(500);
    assert.equal(await played(third), 0);
    assert.equal(fetched.get(third), 0);
    assert.ok(fetched.get(speaker) > 0);
  } finally {
    for (const page of [tabletPage, speaker, third]) await page.close();
    await server.stop();
  }
});

// Every input, select and button of the page has a name a screen reader
// reads, the flight state's sliders their control's label and unit.
test("every control of the page has an accessible name", async () => {
  await withTablet(async (page) => {
    await page.evaluate(() => { for (const d of document.querySelectorAll("details")) d.open = true; });
    await openWindowByTap(page, "Radios_Toggle", 1);
    const unnamed = [];
    for (const control of await page.locator("input, select, button").all()) {
      if (!(await control.isVisible())) continue;
      const snapshot = await control.ariaSnapshot();
      if (!/^- \w+ "[^"]+"/.test(snapshot)) unnamed.push(await control.evaluate((e) => e.outerHTML.slice(0, 80)));
    }
    assert.deepEqual(unnamed, []);
    const panel = await page.evaluate(() => live.panel);
    for (const control of panel.controls) {
      const name = `${control.label} (${control.unit})`;
      assert.equal(await page.getByRole("slider", {name, exact: true}).count(), 1, name);
      assert.equal(await page.getByRole("spinbutton", {name, exact: true}).count(), 1, name);
    }
    for (const name of ["Night", "Mouse areas", "Gauge names", "Tooltips", "Sound", "Speaker for the whole panel"])
      assert.equal(await page.getByRole("checkbox", {name, exact: true}).count(), 1, name);
    assert.equal(await page.getByRole("combobox", {name: "Show"}).count(), 1);
    assert.equal(await page.getByRole("button", {name: "Preset ils approach"}).count(), 1);
    assert.equal(await page.getByRole("button", {name: "Window Radio Stack", pressed: true}).count(), 1);
    assert.equal(await page.getByRole("button", {name: "Close Radio Stack"}).count(), 1);
  });
});
