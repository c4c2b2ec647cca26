// What the browser tests share: a `gaugehost serve` of the example panel
// on a port of its own, Debian's Chromium driven headless, and pixels of
// screenshots compared in the page itself.
import { spawn, execFileSync } from "node:child_process";
import { once } from "node:events";
import { chromium } from "playwright-core";

const gaugehost = process.env.GAUGEHOST;
const panel = process.env.LIVE_PANEL;
const presets = process.env.LIVE_PRESETS;
if (!gaugehost || !panel || !presets)
  throw new Error("GAUGEHOST, LIVE_PANEL and LIVE_PRESETS name the host, the panel.cfg and the presets");

// Starts `gaugehost serve PANEL --port 0`, with the options given after
// it, and reads the URL it prints.
export async function startServer(options = []) {
  const child = spawn(gaugehost, ["serve", panel, "--port", "0", "--presets", presets, ...options],
                      {stdio: ["ignore", "pipe", "pipe"]});
  let output = "";
  let errors = "";
  child.stderr.on("data", (chunk) => { errors += chunk; });
  const url = await new Promise((resolve, reject) => {
    child.stdout.on("data", (chunk) => {
      output += chunk;
      const found = output.match(/serving (http:\/\/127\.0\.0\.1:\d+\/)/);
      if (found) resolve(found[1]);
    });
    child.on("exit", (code) => reject(new Error(`gaugehost serve exited with ${code}: ${errors}`)));
  });
  return {
    url,
    // Ctrl-C ends it with status 0.
    async stop() {
      child.kill("SIGINT");
      const [code] = await once(child, "exit");
      if (code !== 0) throw new Error(`gaugehost serve exited with ${code} on SIGINT: ${errors}`);
    },
  };
}

export async function launchBrowser() {
  const executablePath = execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
  return chromium.launch({executablePath, headless: true,
                          args: ["--autoplay-policy=no-user-gesture-required"]});
}

export async function openPage(browser, url) {
  const page = await browser.newPage({viewport: {width: 1600, height: 1000}});
  await page.goto(url);
  await page.waitForSelector("body[data-ready=true]");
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
    if (gauge) return {window: window.index, gauge};
  }
  throw new Error(`no gauge ${name} on the panel`);
}

// The gauge's box on the screen, from its place in window pixels.
export async function gaugeBox(page, name) {
  const {window, gauge} = await gaugePlace(page, name);
  const canvas = page.locator(`#window-${window}`);
  await canvas.waitFor({state: "visible"});
  const box = await canvas.boundingBox();
  const scale = box.width / (await canvas.evaluate((c) => c.width));
  return {window, x: box.x + gauge.x * scale, y: box.y + gauge.y * scale,
          width: gauge.w * scale, height: gauge.h * scale};
}

export function centre(box) {
  return {x: box.x + box.width / 2, y: box.y + box.height / 2};
}

export async function currentFrame(page, window) {
  return Number(await page.locator(`#window-${window}`).getAttribute("data-frame") || 0);
}

// Waits until the window's canvas shows a frame newer than `after`.
export async function waitForFrame(page, window, after) {
  await page.waitForFunction(([w, a]) => {
    const canvas = document.getElementById(`window-${w}`);
    return canvas && Number(canvas.dataset.frame || 0) > a;
  }, [window, after], {timeout: 10000});
}

export async function screenshotOf(page, box) {
  return page.screenshot({clip: {x: box.x, y: box.y, width: box.width, height: box.height}});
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

// Clicks a gauge at a point of its own box (fractions of its width and
// height), then waits for a frame of its window drawn after the click.
export async function clickGauge(page, name, at = {x: 0.5, y: 0.5}) {
  const box = await gaugeBox(page, name);
  const frame = await currentFrame(page, box.window);
  await page.mouse.click(box.x + box.width * at.x, box.y + box.height * at.y);
  return {box, frame};
}

export async function logText(page) {
  return page.locator("#events").innerText();
}
