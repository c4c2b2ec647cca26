// The live panel's picture for the README: the example panel in its
// ILS approach, the radio stack open beside it and a radio's
// tooltip shown, as Chromium shows the page.
//
//   GAUGEHOST=... LIVE_PANEL=... LIVE_PRESETS=... node live_panel_picture.mjs OUT.png
import { startServer, launchBrowser, openPage, gaugeBox, clickGauge, waitForFrame } from "./live_panel.mjs";

const out = process.argv[2];
if (!out) throw new Error("usage: node live_panel_picture.mjs OUT.png");
const server = await startServer();
const browser = await launchBrowser();
try {
  const page = await openPage(browser, server.url);
  await page.locator("button[data-preset=ils_approach]").click();
  await clickGauge(page, "Radios_Toggle");
  await page.locator("#popup-1").waitFor({state: "visible"});
  await waitForFrame(page, 1, 0);
  const radio = await gaugeBox(page, "Radio_COM");
  await page.mouse.move(radio.x + 30, radio.y + 20);
  await page.mouse.move(radio.x + 32, radio.y + 22);
  await page.locator("#tooltip").waitFor({state: "visible"});
  await page.waitForTimeout(500);
  await page.screenshot({path: out});
} finally {
  await browser.close();
  await server.stop();
}
