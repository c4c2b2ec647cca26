// What the browser tests share: a `gaugehost serve` of the example panel
// on a port of its own, Debian's Chromium driven headless, and pixels of
// screenshots compared in the page itself.
import { spawn, execFileSync } from "node:child_process";
import { once } from "node:events";
import { chromium } from "playwright-core";

export const gaugehost = process.env.GAUGEHOST;
export const panel = process.env.LIVE_PANEL;
const presets = process.env.LIVE_PRESETS;
if (!gaugehost || !panel || !presets)
  throw new Error("GAUGEHOST, LIVE_PANEL and LIVE_PRESETS name the host, the panel.cfg and the presets");

// Starts `gaugehost serve PANEL --port 0` (the example panel unless given
// another; `gaugehost edit` when `command` says so), with the options
// given after it, and reads the (first) URL it prints, its pairing token in
// it if any.
export async function startServer(options = [], config = panel, command = "serve") {
  const child = spawn(gaugehost, [command, config, "--port", "0", "--presets", presets, ...options],
                      {stdio: ["ignore", "pipe", "pipe"]});
  let output = "";
  let errors = "";
  child.stderr.on("data", (chunk) => { errors += chunk; });
  const url = await new Promise((resolve, reject) => {
    child.stdout.on("data", (chunk) => {
      output += chunk;
      const found = output.match(/^serving (http:\/\/\S+)$/m);
      if (found) resolve(found[1]);
    });
    child.on("exit", (code) => reject(new Error(`gaugehost ${command} exited with ${code}: ${errors}`)));
  });
  return {
    url,
    // Ctrl-C ends it with status 0.
    async stop() {
      child.kill("SIGINT");
      const [code] = await once(child, "exit");
      if (code !== 0) throw new Error(`gaugehost ${command} exited with ${code} on SIGINT: ${errors}`);
    },
  };
}

export async function launchBrowser() {
  const executablePath = execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
  return chromium.launch({executablePath, headless: true,
                          args: ["--autoplay-policy=no-user-gesture-required"]});
}

// `options`: the browser context's, a desktop's window unless given.
export async function openPage(browser, url, options = {viewport: {width: 1600, height: 1000}}) {
  const page = await browser.newPage(options);
  await page.goto(url);
  await page.waitForSelector("body[data-ready=true]");
  await page.evaluate(() => {
    window.shownLog = [];
    new MutationObserver((changes) => {
      for (const change of changes) for (const line of change.addedNodes) shownLog.push(line.textContent);
    }).observe(document.getElementById("events"), {childList: true});
  });
  await waitForFrame(page, 0, 0);
  return page;
}

export async function description(page) {
  return page.evaluate(() => fetch("/api/panel").then((r) => r.json()));
}

// The gauge instance's place on its window, and the window's canvas.
export async function gaugePlace(page, name) {
  const panel = await description(page);
  for (const window of panel.windows) {
    const gauge = window.gauges.find((g) => g.name === name);
    if (gauge) return {window: window.index, gauge, size: {width: window.width, height: window.height}};
  }
  throw new Error(`no gauge ${name} on the panel`);
}

// The gauge's box on the screen, from its place in window pixels (which
// the canvas may hold more of).
export async function gaugeBox(page, name) {
  const {window, gauge, size} = await gaugePlace(page, name);
  const canvas = page.locator(`#window-${window}`);
  await canvas.waitFor({state: "visible"});
  const box = await canvas.boundingBox();
  const scale = box.width / size.width;
  return {window, x: box.x + gauge.x * scale, y: box.y + gauge.y * scale,
          width: gauge.w * scale, height: gauge.h * scale};
}

export function centre(box) {
  return {x: box.x + box.width / 2, y: box.y + box.height / 2};
}

// Waits until the window's canvas shows a frame newer than `after`.
export async function waitForFrame(page, window, after) {
  await page.waitForFunction(([w, a]) => {
    const canvas = document.getElementById(`window-${w}`);
    return canvas && Number(canvas.dataset.frame || 0) > a;
  }, [window, after], {timeout: 10000});
}

// The page's pixels in the box, without the tooltip, which the pointer
// left at a click may show over the gauge.
export async function screenshotOf(page, box) {
  return page.screenshot({clip: {x: box.x, y: box.y, width: box.width, height: box.height},
                          style: "#tooltip { visibility: hidden; }"});
}

// How many pixels of two screenshots (PNG) differ, decoded by the browser.
export async function differingPixels(page, before, after) {
  return page.evaluate(async ([a, b]) => {
    const pixels = async (base64) => {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], {type: "image/png"}));
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext("2d");
      context.drawImage(bitmap, 0, 0);
      return context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    };
    const [first, second] = [await pixels(a), await pixels(b)];
    if (first.length !== second.length) return Infinity;
    let differing = 0;
    for (let i = 0; i < first.length; i += 4)
      if (first[i] !== second[i] || first[i + 1] !== second[i + 1] || first[i + 2] !== second[i + 2])
        ++differing;
    return differing;
  }, [before.toString("base64"), after.toString("base64")]);
}

// Calls `check` until it gives a truthy value, which it returns; `what`
// names what it waited for when 10 s pass first.
export async function waitUntil(check, what) {
  const deadline = Date.now() + 10000;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`waited 10 s for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 10));  // between two looks
  }
}

async function updateCount(page) {
  return page.evaluate(() => fetch("/api/stats").then((r) => r.json()).then((stats) => stats.updates));
}

// The server's update rounds each run the updates due, then draw the open
// windows, under the lock that a click, a token change and the link's poll
// take too. So the round that moves the update count on after this call
// began after whatever was done before it, and the round that moves it on
// again began only once that one had drawn.
async function waitForTwoRounds(page) {
  let seen = await updateCount(page);
  for (let round = 0; round < 2; ++round) {
    const before = seen;
    seen = await waitUntil(async () => {
      const now = await updateCount(page);
      return now > before && now;
    }, "the server's next update round");
  }
}

// Waits until the window's canvas shows what the server drew after all
// that was done before this call: its newest frame once a round has drawn.
export async function waitForDrawn(page, window) {
  await waitForTwoRounds(page);
  const newest = await page.evaluate(async (w) => {
    const shown = Number(document.getElementById(`window-${w}`).dataset.frame || 0);
    const response = await fetch(`/api/frame?window=${w}&after=${shown}`);
    return response.status === 204 ? shown : Number(response.headers.get("X-Frame"));
  }, window);
  await waitForFrame(page, window, newest - 1);
}

// Clicks the page at x, y and waits until the server has taken the click
// the page sent it for the gauge there.
export async function clickAt(page, x, y) {
  const taken = page.waitForResponse((r) => r.url().endsWith("/api/click"));
  await page.mouse.click(x, y);
  const response = await taken;
  if (!response.ok()) throw new Error(`the click at ${x}, ${y}: ${await response.text()}`);
}

// Clicks a gauge at a point of its own box (fractions of its width and
// height) and waits until the server has taken the click.
export async function clickGauge(page, name, at = {x: 0.5, y: 0.5}) {
  const box = await gaugeBox(page, name);
  await clickAt(page, box.x + box.width * at.x, box.y + box.height * at.y);
  return box;
}

// Every line the page's event log has shown since it was opened, oldest
// first, a line shown again (counted once more) each time. The log keeps
// its newest 200 lines.
export async function logText(page) {
  return page.evaluate(() => shownLog.join("\n"));
}

// Waits until the event log has shown a line that matches `pattern`.
export async function waitForLogLine(page, pattern) {
  await page.waitForFunction((source) => shownLog.some((line) => new RegExp(source).test(line)),
                             pattern.source, {timeout: 10000});
}
