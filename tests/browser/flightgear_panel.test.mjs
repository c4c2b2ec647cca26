// The live panel flown by FlightGear: `gaugehost serve --flightgear` fed
// the stream recorded from a live FlightGear over UDP, as FlightGear sends
// it, its gauges and the link's badge and counts checked in Chromium, and
// the page's clicks read as the property change lines FlightGear is sent.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import dgram from "node:dgram";
import { once } from "node:events";
import { readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import {
  startServer, launchBrowser, openPage, gaugeBox, currentFrame, waitForFrame,
  screenshotOf, differingPixels, clickGauge,
} from "./live_panel.mjs";

// One datagram a line, its line end kept, as the link received them.
const stream = readFileSync(fileURLToPath(new URL("../flightgear/autopilot_turn.stream", import.meta.url)),
                            "latin1").split("\n").filter((line) => line).map((line) => `${line}\n`);
// Packets by their number from 1: 40 flies nearly level at 91 knots, 380
// banks 33 degrees left at 63 knots; COM1 shows 119.700 from 463 on and
// 119.725 from 643 on.
const levelPacket = 40;
const bankedPacket = 380;
const comUnitsUpPacket = 463;
const comKilohertzUpPacket = 643;
const airspeedField = 3;    // tab-separated fields, the layout word the first
const elapsedField = 1;

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser.close(); });

async function udpSocket(port = 0) {
  const socket = dgram.createSocket("udp4");
  socket.bind(port, "127.0.0.1");
  await once(socket, "listening");
  return socket;
}

async function freeUdpPort() {
  const socket = await udpSocket();
  const {port} = socket.address();
  socket.close();
  return port;
}

// FlightGear's side of the link: sends to the panel's stream port.
function sender(socket, port) {
  const send = (datagram) => new Promise((resolve, reject) =>
    socket.send(datagram, port, "127.0.0.1", (error) => (error ? reject(error) : resolve())));
  return {
    send,
    // Packets from..to (numbered from 1), one every `everyMs`.
    async replay(from, to, everyMs = 2) {
      for (let n = from; n <= to; ++n) {
        await send(stream[n - 1]);
        await new Promise((resolve) => setTimeout(resolve, everyMs));
      }
    },
  };
}

function withField(line, field, value) {
  const fields = line.slice(0, -1).split("\t");
  fields[field] = value;
  return `${fields.join("\t")}\n`;
}

async function badge(page) {
  return page.locator("#flightgear-badge").innerText();
}

async function waitForBadge(page, pattern) {
  await page.waitForFunction((source) =>
    new RegExp(source).test(document.getElementById("flightgear-badge").innerText), pattern.source,
  {timeout: 10000});
}

async function count(page, name) {
  return Number(await page.locator(`#flightgear-counts tr[data-count="${name}"] td:last-child`).innerText());
}

// Waits until the page shows the link's count at least at `least`.
async function waitForCount(page, name, least) {
  await page.waitForFunction(([n, l]) => {
    const cell = document.querySelector(`#flightgear-counts tr[data-count="${n}"] td:last-child`);
    return cell && Number(cell.textContent) >= l;
  }, [name, least], {timeout: 10000});
}

// Waits until the page shows `least` datagrams at least taken or dropped.
async function waitForAccounted(page, least) {
  await page.waitForFunction((l) => {
    let sum = 0;
    for (const row of document.querySelectorAll("#flightgear-counts tr"))
      if (/^(taken|dropped)/.test(row.dataset.count)) sum += Number(row.lastChild.textContent);
    return sum >= l;
  }, least, {timeout: 10000});
}

// Waits until the main window has shown no new frame for 300 ms: the
// packets taken so far are drawn (the timer's hand may still tick).
async function waitForStill(page) {
  let frame = await currentFrame(page, 0);
  for (let tries = 0; tries < 30; ++tries) {
    await page.waitForTimeout(300);
    const now = await currentFrame(page, 0);
    if (now === frame) return;
    frame = now;
  }
}

// The pictures of the gauges that follow the stream.
const followed = ["Airspeed", "Altimeter", "Attitude_Indicator", "Gyromagnetic_Compass"];
async function gaugeShots(page) {
  await waitForStill(page);
  const shots = {};
  for (const name of followed) shots[name] = await screenshotOf(page, await gaugeBox(page, name));
  return shots;
}

// The COM radio's tooltip as the page shows it under the pointer.
async function comTooltip(page, box) {
  await page.mouse.move(box.x + 10, box.y + 10);
  await page.mouse.move(box.x + 12 + Math.random() * 4, box.y + 12);
  await page.locator("#tooltip").waitFor({state: "visible"});
  return page.locator("#tooltip").innerText();
}

async function waitForComTooltip(page, box, text) {
  for (let tries = 0; tries < 40; ++tries) {
    if (await comTooltip(page, box) === text) return;
    await page.waitForTimeout(150);
  }
  assert.equal(await comTooltip(page, box), text);
}

test("the page follows FlightGear's stream, sends the knob's change and outlasts hostile datagrams", async () => {
  const streamPort = await freeUdpPort();
  const commands = await udpSocket();   // FlightGear's input: the panel's changes
  const lines = [];
  commands.on("message", (message) => lines.push(message.toString("latin1")));
  const server = await startServer(["--flightgear", "--fg-out", String(streamPort),
                                    "--fg-in", String(commands.address().port)]);
  const flightgear = await udpSocket();
  const fg = sender(flightgear, streamPort);
  const page = await openPage(browser, server.url);
  try {
    assert.equal(await badge(page), "waiting for FlightGear");

    await fg.replay(1, levelPacket);
    await waitForBadge(page, /^FlightGear: live \(\d+\.\d s since the last packet\)$/);
    await waitForAccounted(page, levelPacket);
    // the first packets come before FlightGear's flight model runs
    assert.ok(await count(page, "dropped, before flight") > 10);
    assert.equal(await count(page, "taken") + await count(page, "dropped, before flight"), levelPacket);
    // the flight state is FlightGear's: its controls cannot be moved
    assert.ok(await page.locator("#control-airspeed").isDisabled());
    assert.ok(await page.locator("#controls-note").isVisible());
    const level = await gaugeShots(page);

    await fg.replay(levelPacket + 1, bankedPacket);
    await waitForAccounted(page, bankedPacket);
    const banked = await gaugeShots(page);
    for (const name of followed)
      assert.ok(await differingPixels(page, level[name], banked[name]) > 100, `${name} did not move`);

    await clickGauge(page, "Radios_Toggle");
    await page.locator("#popup-1").waitFor({state: "visible"});
    await waitForFrame(page, 1, 0);
    const com = await gaugeBox(page, "Radio_COM");
    await waitForComTooltip(page, com, "Communications Radio COM1 - 118.700 MHz");
    await fg.replay(bankedPacket + 1, comUnitsUpPacket);
    await waitForComTooltip(page, com, "Communications Radio COM1 - 119.700 MHz");
    await fg.replay(comUnitsUpPacket + 1, comKilohertzUpPacket);
    await waitForComTooltip(page, com, "Communications Radio COM1 - 119.725 MHz");

    // The units knob's upper half, while the link is live: FlightGear is
    // sent COM1 1 MHz up, its first field added to the frequency.
    await fg.replay(comKilohertzUpPacket + 1, stream.length);
    await waitForBadge(page, /^FlightGear: live/);
    await page.mouse.click(com.x + com.width * (133 / 240), com.y + com.height * (30 / 200));
    await waitForCount(page, "lines sent", 1);
    for (let tries = 0; tries < 50 && lines.length === 0; ++tries) await page.waitForTimeout(20);
    assert.deepEqual(lines, ["1\n"]);

    // Hostile datagrams: garbage, packets cut short, then a flood in one
    // burst. The socket's buffer may lose some of the flood, never the
    // paced ones.
    const foreign = await count(page, "dropped, foreign");
    const truncated = await count(page, "dropped, truncated");
    const last = stream[stream.length - 1];
    for (let i = 0; i < 200; ++i) {
      await fg.send(Buffer.from(Array.from({length: 300}, (_, j) => (i * 7 + j * 13) % 256)));
      await fg.send(last.slice(0, 120));
      await new Promise((resolve) => setTimeout(resolve, 2));
    }
    await waitForCount(page, "dropped, foreign", foreign + 200);
    await waitForCount(page, "dropped, truncated", truncated + 200);
    assert.equal(await count(page, "dropped, foreign"), foreign + 200);
    assert.equal(await count(page, "dropped, truncated"), truncated + 200);
    await Promise.all(Array.from({length: 5000}, () => fg.send(last.slice(0, 60))));
    await waitForCount(page, "dropped, truncated", truncated + 201);
    assert.match(await page.locator("#flightgear-problem").innerText(), /^last dropped: truncated packet: /);

    // and the page still follows the stream: a packet after the flood, 60
    // knots faster, moves the airspeed needle
    const airspeed = await gaugeBox(page, "Airspeed");
    const before = await screenshotOf(page, airspeed);
    const taken = await count(page, "taken");
    const elapsed = Number(last.split("\t")[elapsedField]) + 1;
    const knots = Number(last.split("\t")[airspeedField]) + 60;
    await fg.send(withField(withField(last, elapsedField, String(elapsed)), airspeedField, String(knots)));
    await waitForCount(page, "taken", taken + 1);
    await waitForStill(page);
    assert.ok(await differingPixels(page, before, await screenshotOf(page, airspeed)) > 100);

    // the stream stopped: the link is lost after its live window
    await waitForBadge(page, /^FlightGear: lost \([3-9]\.\d s since the last packet\)$/);
    assert.ok(!(await page.locator("#control-airspeed").isDisabled()));
  } finally {
    await page.close();
    await server.stop();
    flightgear.close();
    commands.close();
  }
});
