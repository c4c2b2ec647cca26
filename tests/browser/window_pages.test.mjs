// A window on a page of its own (/?window=N), as a home cockpit puts each
// window on a screen: fitted to the screen, driven by the pointer, many
// such pages showing one panel, each coming back by itself after the
// server was away.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import {
  startServer, launchBrowser, gaugeBox, waitForFrame, waitForDrawn, waitUntil, clickGauge,
} from "./live_panel.mjs";

const electricityWindow = 8;

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser.close(); });

async function openWindowPage(context, url, window, viewport = {width: 1000, height: 700}) {
  const page = await context.newPage({viewport});
  await page.setViewportSize(viewport);
  await page.goto(`${url}?window=${window}`);
  // the body itself has no height: all it shows is fixed to the screen
  await page.waitForSelector("body[data-ready=true]", {state: "attached"});
  await waitForFrame(page, window, 0);
  return page;
}

// The canvas's box on the screen against its own pixels.
async function canvasFit(page, window) {
  return page.evaluate((w) => {
    const canvas = document.getElementById(`window-${w}`);
    const box = canvas.getBoundingClientRect();
    return {box: {x: box.x, y: box.y, width: box.width, height: box.height},
            width: canvas.width, height: canvas.height,
            screen: {width: innerWidth, height: innerHeight}};
  }, window);
}

// Fills the screen one way, centred the other, its aspect kept.
function assertFitted(fit) {
  const {box, screen} = fit;
  const near = (a, b) => Math.abs(a - b) < 1;
  assert.ok(near(box.width, screen.width) || near(box.height, screen.height), JSON.stringify(fit));
  assert.ok(box.width <= screen.width + 0.5 && box.height <= screen.height + 0.5, JSON.stringify(fit));
  assert.ok(near(box.width / box.height, fit.width / fit.height), JSON.stringify(fit));
  assert.ok(near(box.x * 2 + box.width, screen.width) && near(box.y * 2 + box.height, screen.height),
            JSON.stringify(fit));
}

// The pixels of a box of window pixels, read from the page's canvas.
async function canvasPixels(page, window, place) {
  return page.evaluate(([w, p]) => {
    const context = document.getElementById(`window-${w}`).getContext("2d");
    return Array.from(context.getImageData(p.x, p.y, p.w, p.h).data);
  }, [window, place]);
}

function differing(a, b) {
  let count = 0;
  for (let i = 0; i < a.length; i += 4)
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) ++count;
  return count;
}

test("a window's page shows it alone, fitted to the screen, the bar on asking", async () => {
  const server = await startServer();
  const context = await browser.newContext();
  try {
    // the full page links each window's own page
    const full = await context.newPage();
    await full.goto(server.url);
    await full.waitForSelector("body[data-ready=true]");
    assert.equal(await full.locator(`#window-list a[href="/?window=${electricityWindow}"]`).count(), 1);

    // a popup closed on the panel: its page opens it
    const page = await openWindowPage(context, server.url, electricityWindow);
    assert.ok(!(await page.locator("header").isVisible()));
    assert.ok(!(await page.locator("#side").isVisible()));
    assertFitted(await canvasFit(page, electricityWindow));
    await page.waitForFunction(() => live.kiosk.lock && !live.kiosk.lock.released);  // the screen kept awake
    await page.setViewportSize({width: 500, height: 900});
    await waitUntil(async () => {
      try { assertFitted(await canvasFit(page, electricityWindow)); return true; } catch (_) { return false; }
    }, "the window fitted to the narrower screen");

    // its tooltips as on the full page
    const box = await gaugeBox(page, "Landing_Lights_Switch");
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await page.mouse.move(box.x + box.width / 2 + 1, box.y + box.height / 2 + 1);
    await page.waitForFunction(() => document.getElementById("tooltip").innerText.length > 0);
    assert.ok(await page.locator("#tooltip").isVisible());

    assert.ok(!(await page.locator("#kiosk-bar").isVisible()));
    await page.locator("#kiosk-menu").click();
    assert.ok(await page.locator("#kiosk-bar").isVisible());
    assert.equal(await page.locator("#kiosk-bar a").getAttribute("href"), "/");
    await page.locator("#kiosk-fullscreen").click();
    await page.waitForFunction(() => document.fullscreenElement !== null);
    await page.locator("#kiosk-menu").click();
    assert.ok(!(await page.locator("#kiosk-bar").isVisible()));

    // closed from another page: said so over it, and opened again from it
    await full.evaluate((w) => fetch("/api/window", {method: "POST", headers: {"Content-Type": "application/json"},
                                                     body: JSON.stringify({window: w, open: false})}),
                        electricityWindow);
    await page.locator("#kiosk-closed").waitFor({state: "visible"});
    assert.ok(!(await page.locator(`#window-${electricityWindow}`).isVisible()));
    await page.locator("#kiosk-open").click();
    await page.locator(`#window-${electricityWindow}`).waitFor({state: "visible"});
    assert.ok(!(await page.locator("#kiosk-closed").isVisible()));

    // a window the panel has not
    const wrong = await context.newPage();
    await wrong.goto(`${server.url}?window=99`);
    await wrong.locator("#kiosk-message").waitFor({state: "visible"});
    assert.match(await wrong.locator("#kiosk-message").innerText(), /no window 99/);
  } finally {
    await context.close();
    await server.stop();
  }
});

// One click on one of them is drawn on every one: the switch's place on
// each canvas differs from what it showed before.
test("ten window pages show one panel: a click on one shows on all", async () => {
  const server = await startServer();
  const contexts = [];
  try {
    const pages = [];
    for (let i = 0; i < 10; ++i) {
      const context = await browser.newContext();
      contexts.push(context);
      pages.push(await openWindowPage(context, server.url, electricityWindow));
    }
    const {gauge} = await (async () => {
      const panel = await pages[0].evaluate(() => fetch("/api/panel").then((r) => r.json()));
      return {gauge: panel.windows[electricityWindow].gauges.find((g) => g.name === "Landing_Lights_Switch")};
    })();
    for (const page of pages) await waitForDrawn(page, electricityWindow);
    const before = await Promise.all(pages.map((page) => canvasPixels(page, electricityWindow, gauge)));
    // each page notes when each frame came (one clock for all)
    await Promise.all(pages.map((page) => page.evaluate((w) => {
      const canvas = document.getElementById(`window-${w}`);
      window.frameTimes = new Map();
      new MutationObserver(() => frameTimes.set(Number(canvas.dataset.frame), Date.now()))
        .observe(canvas, {attributes: true, attributeFilter: ["data-frame"]});
    }, electricityWindow)));
    await clickGauge(pages[3], "Landing_Lights_Switch");
    const taken = Date.now();
    await waitForDrawn(pages[3], electricityWindow);
    const frame = await pages[3].evaluate((w) => Number(document.getElementById(`window-${w}`).dataset.frame),
                                          electricityWindow);
    await Promise.all(pages.map((page) => waitForFrame(page, electricityWindow, frame - 1)));
    // how long after the click each page showed a frame of it, for the log
    const shown = await Promise.all(pages.map((page) => page.evaluate(
      (f) => Math.min(...[...frameTimes].filter(([seq]) => seq >= f).map(([, time]) => time)), frame)));
    console.log(`the click shown on every page within ${Math.max(...shown) - taken} ms of the server taking it`);
    const after = await Promise.all(pages.map((page) => canvasPixels(page, electricityWindow, gauge)));
    for (let i = 0; i < pages.length; ++i)
      assert.ok(differing(before[i], after[i]) > 50, `page ${i}: the switch is drawn as it was`);
  } finally {
    for (const context of contexts) await context.close();
    await server.stop();
  }
});

// The server stopped and started again on its port, with every popup
// closed: the page says it is lost, over the window, then opens its
// window again and shows it whole, as the new server draws it.
test("a window's page comes back by itself when the server does", async () => {
  const first = await startServer();
  const context = await browser.newContext();
  let second;
  try {
    const page = await openWindowPage(context, first.url, electricityWindow);
    await first.stop();
    const notice = page.locator("#kiosk-screen #connection");
    await notice.waitFor({state: "visible"});
    assert.match(await notice.innerText(), /reconnecting/);
    await page.evaluate((w) => {
      const canvas = document.getElementById(`window-${w}`);
      canvas.dataset.frame = "0";
      canvas.getContext("2d").clearRect(0, 0, canvas.width, canvas.height);
    }, electricityWindow);
    second = await startServer(["--port", new URL(first.url).port]);
    await notice.waitFor({state: "hidden"});
    await waitForFrame(page, electricityWindow, 0);
    await waitForDrawn(page, electricityWindow);
    const differingFromWhole = await page.evaluate(async (w) => {
      for (;;) {
        const response = await fetch(`/api/frame?window=${w}`);
        const canvas = document.getElementById(`window-${w}`);
        if (response.headers.get("X-Frame") !== canvas.dataset.frame) continue;
        const bitmap = await createImageBitmap(await response.blob());
        const whole = new OffscreenCanvas(bitmap.width, bitmap.height).getContext("2d");
        whole.drawImage(bitmap, 0, 0);
        const shown = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
        const expected = whole.getImageData(0, 0, bitmap.width, bitmap.height).data;
        let count = 0;
        for (let i = 0; i < shown.length; ++i) if (shown[i] !== expected[i]) ++count;
        return count;
      }
    }, electricityWindow);
    assert.equal(differingFromWhole, 0);
  } finally {
    await context.close();
    if (second) await second.stop();
  }
});
