// The live panel listening beyond this machine's own address (127.0.0.2,
// which Linux routes here): Chromium opened at the link it prints trades
// the link's token for the cookie, the address bar loses it, and the page,
// its API and its socket work with the cookie; a browser without it gets
// the 401 and nothing of the panel.
import { test } from "node:test";
import assert from "node:assert/strict";
import { startServer, launchBrowser, openPage, description } from "./live_panel.mjs";

test("a browser opened at the pairing link shows the panel, another is refused", async () => {
  const server = await startServer(["--listen", "127.0.0.2"]);
  const browser = await launchBrowser();
  try {
    assert.match(server.url, /^http:\/\/127\.0\.0\.2:\d+\/\?pair=[0-9a-f]{32}$/);
    // Ready, and window 0's first frame drawn from the page's socket.
    const page = await openPage(browser, server.url);
    assert.equal(page.url(), new URL("/", server.url).href);
    const [cookie] = await page.context().cookies();
    assert.equal(cookie.name, "tarvane_pair");
    assert.equal(cookie.value, new URL(server.url).searchParams.get("pair"));
    assert.equal(cookie.httpOnly, true);
    assert.equal(cookie.sameSite, "Strict");
    assert.ok((await description(page)).windows.length > 1);

    const stranger = await browser.newPage();  // a context of its own: no cookie
    const refused = await stranger.goto(new URL("/", server.url).href);
    assert.equal(refused.status(), 401);
    assert.match(await stranger.textContent("body"), /opens only from the link gaugehost serve printed/);
  } finally {
    await browser.close();
    await server.stop();
  }
});
