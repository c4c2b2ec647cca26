// The live panel in a real browser: the example panel served by
// `gaugehost serve`, driven by the pointer and the flight controls as a
// pilot would, its windows compared pixel by pixel in screenshots.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import {
  startServer, launchBrowser, openPage, gaugeBox, centre, currentFrame, waitForFrame,
  screenshotOf, differingPixels, clickGauge, logText,
} from "./live_panel.mjs";

const landingLightsKey = 65751;
const switchClickSound = 10;
const radioStackWindow = 50;
const panelWindowToggleKey = 66506;

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser.close(); });

async function withLivePanel(body) {
  const server = await startServer();
  const page = await openPage(browser, server.url);
  try {
    await body(page);
  } finally {
    await page.close();
    await server.stop();
  }
}

async function openWindowByButton(page, button, popupIndex) {
  await clickGauge(page, button);
  await page.locator(`#popup-${popupIndex}`).waitFor({state: "visible"});
  await waitForFrame(page, popupIndex, 0);
}

test("the page shows the example panel's main window, drawn", async () => {
  await withLivePanel(async (page) => {
    const box = await gaugeBox(page, "Attitude_Indicator");
    assert.ok(await page.locator("#window-0").isVisible());
    // the gauge drawn at its place: moved by a few pixels, most of it differs
    const shot = await screenshotOf(page, box);
    const corner = await screenshotOf(page, {x: box.x - 6, y: box.y - 6, width: box.width, height: box.height});
    assert.ok(await differingPixels(page, shot, corner) > 1000);
    assert.match(await page.locator("#presets").innerText(), /ils approach/);
    assert.match(await page.locator("#window-list").textContent(), /Radio Stack/);
  });
});

test("a click on the radio stack's button opens that window", async () => {
  await withLivePanel(async (page) => {
    assert.ok(await page.locator("#popup-1").count() === 0 ||
              !(await page.locator("#popup-1").isVisible()));
    await openWindowByButton(page, "Radios_Toggle", 1);
    assert.match(await page.locator("#popup-1 .title").innerText(), /Radio Stack/);
    assert.match(await logText(page), new RegExp(`key ${panelWindowToggleKey} ${radioStackWindow}`));
    // and its close box closes it again
    await page.locator("#popup-1 .title button").click();
    await page.locator("#popup-1").waitFor({state: "hidden"});
  });
});

// The airspeed dial names the simulator's text for it by number: the page
// shows our words for it instead, the number beside them.
test("hovering a radio shows its formatted frequency, a dial what it shows", async () => {
  await withLivePanel(async (page) => {
    const tooltip = page.locator("#tooltip");
    const dial = await gaugeBox(page, "Airspeed");
    await page.mouse.move(dial.x + 20, dial.y + 20);
    await page.mouse.move(dial.x + 22, dial.y + 22);
    await page.waitForFunction(() => document.getElementById("tooltip").innerText.includes("help"));
    assert.equal(await tooltip.innerText(),
                 "Airspeed indicator: the indicated airspeed in knots (help 12290)");
    await openWindowByButton(page, "Radios_Toggle", 1);
    const box = await gaugeBox(page, "Radio_COM");
    await page.mouse.move(box.x + 10, box.y + 10);
    await page.mouse.move(box.x + 14, box.y + 12);
    await page.waitForFunction(() => document.getElementById("tooltip").innerText.includes("MHz"));
    assert.match(await tooltip.innerText(), /^Communications Radio COM1 - 1\d\d\.\d\d\d MHz$/);
  });
});

// The switch's click sound is fetched and played by the page as well.
test("a click on a light switch moves it and logs its key event", async () => {
  await withLivePanel(async (page) => {
    await openWindowByButton(page, "Electricity_Toggle", 8);
    const box = await gaugeBox(page, "Landing_Lights_Switch");
    const before = await screenshotOf(page, box);
    const sound = page.waitForResponse((r) => r.url().includes(`/api/sound?id=${switchClickSound}`));
    const {frame} = await clickGauge(page, "Landing_Lights_Switch");
    assert.equal((await sound).status(), 200);
    await waitForFrame(page, 8, frame);
    await page.waitForTimeout(200);
    const after = await screenshotOf(page, box);
    assert.ok(await differingPixels(page, before, after) > 50);
    assert.match(await logText(page), new RegExp(`key ${landingLightsKey} 0`));
    assert.match(await logText(page), new RegExp(`sound ${switchClickSound}`));
    assert.doesNotMatch(await logText(page), /sound \d+: /);  // decoded and played
  });
});

// The ILS approach tunes COM1 to 118.700; the units knob's upper half
// steps it a MHz up.
test("turning the COM knob changes the displayed frequency", async () => {
  await withLivePanel(async (page) => {
    await page.locator("button[data-preset=ils_approach]").click();
    await page.waitForFunction(() => document.getElementById("events").innerText.includes("preset ils_approach"));
    await openWindowByButton(page, "Radios_Toggle", 1);
    const box = await gaugeBox(page, "Radio_COM");
    const read = async () => (await page.evaluate(async ([w, x, y]) => {
      const q = new URLSearchParams({window: w, gauge: "Radio_COM", x, y});
      return (await fetch(`/api/tooltip?${q}`).then((r) => r.json())).text;
    }, [box.window, 20, 20]));
    const before = await screenshotOf(page, box);
    assert.equal(await read(), "Communications Radio COM1 - 118.700 MHz");
    const frame = await currentFrame(page, 1);
    await page.mouse.click(box.x + box.width * (133 / 240), box.y + box.height * (30 / 200));
    await waitForFrame(page, 1, frame);
    await page.waitForTimeout(200);
    assert.equal(await read(), "Communications Radio COM1 - 119.700 MHz");
    assert.ok(await differingPixels(page, before, await screenshotOf(page, box)) > 20);
  });
});

test("the airspeed control moves the airspeed needle", async () => {
  await withLivePanel(async (page) => {
    const box = await gaugeBox(page, "Airspeed");
    const before = await screenshotOf(page, box);
    const frame = await currentFrame(page, 0);
    await page.locator("#control-airspeed").fill("450");
    await waitForFrame(page, 0, frame);
    await page.waitForTimeout(200);
    const after = await screenshotOf(page, box);
    assert.ok(await differingPixels(page, before, after) > 100);
    // the rest of the panel stays as it was: the attitude indicator
    const attitude = await gaugeBox(page, "Attitude_Indicator");
    const still = await screenshotOf(page, attitude);
    await page.waitForTimeout(150);
    assert.equal(await differingPixels(page, still, await screenshotOf(page, attitude)), 0);
    // the changed boxes the page drew add up to the whole frame the server has
    assert.equal(await canvasAgainstWholeFrame(page, 0), 0);
  });
});

// Once the window is still, how many pixels of its canvas differ from its
// last frame fetched whole.
async function canvasAgainstWholeFrame(page, window) {
  let frame = await currentFrame(page, window);
  for (;;) {
    await page.waitForTimeout(300);
    const now = await currentFrame(page, window);
    if (now === frame) break;
    frame = now;
  }
  return page.evaluate(async ([w, sequence]) => {
    const response = await fetch(`/api/frame?window=${w}`);
    if (response.headers.get("X-Frame") !== String(sequence)) return "the window moved on";
    const bitmap = await createImageBitmap(await response.blob());
    const whole = new OffscreenCanvas(bitmap.width, bitmap.height).getContext("2d");
    whole.drawImage(bitmap, 0, 0);
    const canvas = document.getElementById(`window-${w}`);
    const shown = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    const expected = whole.getImageData(0, 0, bitmap.width, bitmap.height).data;
    let differing = 0;
    for (let i = 0; i < shown.length; ++i) if (shown[i] !== expected[i]) ++differing;
    return differing;
  }, [window, frame]);
}

// A window closed and opened again in one go (two events of one chunk) is
// polled by one loop, not one more each time.
test("a window closed and reopened at once is polled once", async () => {
  await withLivePanel(async (page) => {
    await openWindowByButton(page, "Radios_Toggle", 1);
    await page.evaluate(() => { showOpenWindows([0]); showOpenWindows([0, 1]); });
    let polls = 0;
    page.on("request", (request) => { if (request.url().includes("/api/frame?window=1&")) ++polls; });
    await page.waitForTimeout(1000);
    // one loop asks at most 18 times a second
    assert.ok(polls <= 24, `${polls} frame requests in a second`);
  });
});

// A sound whose fetch failed (the server away a moment) is fetched again
// the next time it plays, not left failed for the page's life.
test("a sound that failed to load is fetched again", async () => {
  await withLivePanel(async (page) => {
    await openWindowByButton(page, "Electricity_Toggle", 8);
    let failed = false;
    await page.route(`**/api/sound?id=${switchClickSound}`, (route) => {
      if (failed) return route.continue();
      failed = true;
      return route.abort();
    });
    await clickGauge(page, "Landing_Lights_Switch");
    await page.waitForFunction((id) => document.getElementById("events").textContent.includes(`sound ${id}: `),
                               switchClickSound);
    const sound = page.waitForResponse((r) => r.url().includes(`/api/sound?id=${switchClickSound}`));
    await clickGauge(page, "Landing_Lights_Switch");
    assert.equal((await sound).status(), 200);
  });
});
