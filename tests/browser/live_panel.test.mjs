// The live panel in a real browser: the example panel served by
// `gaugehost serve`, driven by the pointer and the flight controls as a
// pilot would, its windows compared pixel by pixel in screenshots.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import {
  gaugehost, panel, startServer, launchBrowser, openPage, gaugeBox, waitForFrame, waitForDrawn,
  screenshotOf, differingPixels, clickAt, clickGauge, logText, waitForLogLine,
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
    await clickGauge(page, "Landing_Lights_Switch");
    assert.equal((await sound).status(), 200);
    assert.match(await logText(page), new RegExp(`key ${landingLightsKey} 0`));
    assert.match(await logText(page), new RegExp(`sound ${switchClickSound}`));
    // decoded and played: the page starts the sound as its decoding ends,
    // before this look at the decoding
    const seconds = await page.evaluate((id) => live.sounds.get(id).then((buffer) => buffer.duration),
                                        switchClickSound);
    assert.ok(seconds > 0.01, `the click lasts ${seconds} s`);
    assert.doesNotMatch(await logText(page), /sound \d+: /);
    await waitForDrawn(page, 8);
    const after = await screenshotOf(page, box);
    assert.ok(await differingPixels(page, before, after) > 50);
  });
});

// The ILS approach tunes COM1 to 118.700; the units knob's upper half
// steps it a MHz up.
test("turning the COM knob changes the displayed frequency", async () => {
  await withLivePanel(async (page) => {
    await page.locator("button[data-preset=ils_approach]").click();
    await waitForLogLine(page, /preset ils_approach/);
    await openWindowByButton(page, "Radios_Toggle", 1);
    const box = await gaugeBox(page, "Radio_COM");
    const read = async () => (await page.evaluate(async ([w, x, y]) => {
      const q = new URLSearchParams({window: w, gauge: "Radio_COM", x, y});
      return (await fetch(`/api/tooltip?${q}`).then((r) => r.json())).text;
    }, [box.window, 20, 20]));
    const before = await screenshotOf(page, box);
    assert.equal(await read(), "Communications Radio COM1 - 118.700 MHz");
    await clickAt(page, box.x + box.width * (133 / 240), box.y + box.height * (30 / 200));
    await waitForDrawn(page, 1);
    assert.equal(await read(), "Communications Radio COM1 - 119.700 MHz");
    assert.ok(await differingPixels(page, before, await screenshotOf(page, box)) > 20);
  });
});

test("the airspeed control moves the airspeed needle", async () => {
  await withLivePanel(async (page) => {
    const box = await gaugeBox(page, "Airspeed");
    const before = await screenshotOf(page, box);
    const set = page.waitForResponse((r) => r.url().endsWith("/api/tokens"));
    await page.locator("#control-airspeed").fill("450");
    assert.ok((await set).ok());
    await waitForDrawn(page, 0);
    const after = await screenshotOf(page, box);
    assert.ok(await differingPixels(page, before, after) > 100);
    // the rest of the panel stays as it was, while the server draws on:
    // the attitude indicator
    const attitude = await gaugeBox(page, "Attitude_Indicator");
    const still = await screenshotOf(page, attitude);
    await waitForDrawn(page, 0);
    assert.equal(await differingPixels(page, still, await screenshotOf(page, attitude)), 0);
    // the changed boxes the page drew add up to the whole frame the server has
    assert.equal(await canvasAgainstWholeFrame(page, 0), 0);
  });
});

// How many pixels of the window's canvas differ from the frame it shows,
// fetched whole: compared once the canvas shows the newest frame, again
// while the window moves on between the fetch and the comparison.
async function canvasAgainstWholeFrame(page, window) {
  for (let tries = 0; tries < 20; ++tries) {
    await waitForDrawn(page, window);
    const differing = await page.evaluate(async (w) => {
      const response = await fetch(`/api/frame?window=${w}`);
      const bitmap = await createImageBitmap(await response.blob());
      const canvas = document.getElementById(`window-${w}`);
      if (response.headers.get("X-Frame") !== canvas.dataset.frame) return null;
      const whole = new OffscreenCanvas(bitmap.width, bitmap.height).getContext("2d");
      whole.drawImage(bitmap, 0, 0);
      const shown = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
      const expected = whole.getImageData(0, 0, bitmap.width, bitmap.height).data;
      let count = 0;
      for (let i = 0; i < shown.length; ++i) if (shown[i] !== expected[i]) ++count;
      return count;
    }, window);
    if (differing !== null) return differing;
  }
  throw new Error(`window ${window} moved on at each of 20 comparisons`);
}

// The server stopped and started again on its port: the page says it is
// reconnecting meanwhile, then shows the new server's frames and acts on
// the panel again, all by itself.
test("the page reconnects by itself when the server comes back", async () => {
  const first = await startServer();
  const page = await openPage(browser, first.url);
  let second;
  try {
    await first.stop();
    await page.locator("#connection").waitFor({state: "visible"});
    assert.match(await page.locator("#connection").innerText(), /reconnecting/);
    await page.evaluate(() => { document.getElementById("window-0").dataset.frame = "0"; });
    second = await startServer(["--port", new URL(first.url).port]);
    await page.locator("#connection").waitFor({state: "hidden"});
    await waitForFrame(page, 0, 0);
    await openWindowByButton(page, "Radios_Toggle", 1);
  } finally {
    await page.close();
    if (second) await second.stop();
  }
});

// The radio stack as the page shows it and as `gaugehost panel` draws it
// from the same tokens (the radios' frequencies and the transponder's code
// as a flight starts): every pixel alike, read from the canvas and from
// the PNG file, both decoded in the page.
test("a window's canvas holds the pixels gaugehost panel draws of the same state", async () => {
  const work = mkdtempSync(join(tmpdir(), "tarvane-identity-"));
  try {
    const drawn = join(work, "radios.png");
    execFileSync(gaugehost, ["panel", panel, "--window", "1", "--scenario",
                             fileURLToPath(new URL("parked_radios.gsc", import.meta.url)), "-o", drawn]);
    await withLivePanel(async (page) => {
      await page.evaluate(() => fetch("/api/window", {method: "POST", headers: {"Content-Type": "application/json"},
                                                      body: JSON.stringify({window: 1, open: true})}));
      await page.locator("#popup-1").waitFor({state: "visible"});
      await waitForDrawn(page, 1);
      const differing = await page.evaluate(async (base64) => {
        const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
        const bitmap = await createImageBitmap(new Blob([bytes], {type: "image/png"}));
        const file = new OffscreenCanvas(bitmap.width, bitmap.height).getContext("2d");
        file.drawImage(bitmap, 0, 0);
        const canvas = document.getElementById("window-1");
        if (canvas.width !== bitmap.width || canvas.height !== bitmap.height) return Infinity;
        const expected = file.getImageData(0, 0, bitmap.width, bitmap.height).data;
        const shown = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
        let count = 0;
        for (let i = 0; i < shown.length; i += 4)
          if (shown[i] !== expected[i] || shown[i + 1] !== expected[i + 1] || shown[i + 2] !== expected[i + 2] ||
              shown[i + 3] !== expected[i + 3]) ++count;
        return count;
      }, readFileSync(drawn).toString("base64"));
      assert.equal(differing, 0);
    });
  } finally {
    rmSync(work, {recursive: true, force: true});
  }
});

// A sound whose fetch failed (the server away a moment) is fetched again
// the next time it plays, not left failed for the page's life. Each switch
// plays the click from a buffer of its own, so the taxi lights' switch
// plays it whenever the landing lights' one did; that one's own click
// plays again only once its last has ended.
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
    await waitForLogLine(page, new RegExp(`sound ${switchClickSound}: `));
    const sound = page.waitForResponse((r) => r.url().includes(`/api/sound?id=${switchClickSound}`),
                                       {timeout: 10000});
    await clickGauge(page, "Taxi_Lights_Switch");
    assert.equal((await sound).status(), 200);
  });
});

// The lines the event log shows now, newest first, those the filter hides
// left out.
async function shownLines(page) {
  return page.locator("#events li").evaluateAll(
    (items) => items.filter((item) => item.checkVisibility()).map((item) => item.textContent));
}

// The radios send their audio keys at every update, each counted on a
// line of its own; a click and the key event it sent stay among them,
// counted again at a second click soon after.
test("a click stays in the event log among the radios' lines, counted", async () => {
  await withLivePanel(async (page) => {
    await openWindowByButton(page, "Electricity_Toggle", 8);
    await clickGauge(page, "Landing_Lights_Switch");
    await clickGauge(page, "Landing_Lights_Switch");
    const click = /^[\d.]+ s click left on Landing_Lights_Switch \(.+\) at \d+, \d+ ×2$/;
    const key = new RegExp(`^[\\d.]+ s key ${landingLightsKey} 0 .*×2$`);
    await waitForLogLine(page, click);
    await waitForLogLine(page, key);
    await new Promise((resolve) => setTimeout(resolve, 4000));
    const lines = await shownLines(page);
    assert.ok(lines.some((line) => click.test(line)), lines.join("\n"));
    assert.ok(lines.some((line) => key.test(line)), lines.join("\n"));
    const radio = / key \d+ \d+ \(\w+ audio \w+\)/;
    const radios = lines.filter((line) => radio.test(line));
    assert.ok(radios.length > 0 && radios.every((line) => /×\d{2,}$/.test(line)), lines.join("\n"));
    // each event once, its time and count left aside
    const events = lines.map((line) => line.replace(/^[\d.]+ s | ×\d+$/g, ""));
    assert.equal(new Set(events).size, events.length, lines.join("\n"));

    await page.getByLabel("Show").selectOption("clicks");
    const clicks = await shownLines(page);
    assert.ok(clicks.some((line) => click.test(line)), clicks.join("\n"));
    assert.ok(clicks.some((line) => key.test(line)), clicks.join("\n"));
    // and the click that opened the switch's window, with its key event
    assert.ok(clicks.some((line) => / click left on Electricity_Toggle /.test(line)), clicks.join("\n"));
    assert.ok(clicks.some((line) => new RegExp(` key ${panelWindowToggleKey} `).test(line)), clicks.join("\n"));
    assert.ok(!clicks.some((line) => radio.test(line) || / sound /.test(line)), clicks.join("\n"));
    await page.getByLabel("Show").selectOption("sounds");
    const sounds = await shownLines(page);
    assert.ok(sounds.length > 0 && sounds.every((line) => / sound \d+/.test(line)), sounds.join("\n"));
  });
});
