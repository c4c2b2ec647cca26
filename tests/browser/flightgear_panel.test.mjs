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
  startServer, launchBrowser, openPage, gaugeBox, waitForFrame, waitForDrawn, waitUntil,
  screenshotOf, differingPixels, clickAt, clickGauge,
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

// How many datagrams the link has read: taken or dropped, for any reason.
async function datagramsRead(page) {
  return page.evaluate(async () => {
    const link = await fetch("/api/flightgear").then((r) => r.json());
    return Object.values(link.dropped).reduce((sum, count) => sum + count, link.taken);
  });
}

// The link reads every datagram waiting at each of its polls, 18 a second;
// the stream port's buffer (Linux's default, 208 KiB) holds some 160 of the
// stream's. Datagrams that must not be lost go in batches of 20, each once
// the link has read the one before.
const batch = 20;

// FlightGear's side of the link: sends to the panel's stream port.
function sender(socket, port, page) {
  const send = (datagram) => new Promise((resolve, reject) =>
    socket.send(datagram, port, "127.0.0.1", (error) => (error ? reject(error) : resolve())));
  return {
    send,
    // Sends them all, none lost, and waits until the link has read them.
    async sendRead(datagrams) {
      for (let first = 0; first < datagrams.length; first += batch) {
        const some = datagrams.slice(first, first + batch);
        const least = await datagramsRead(page) + some.length;
        for (const datagram of some) await send(datagram);
        await waitUntil(async () => await datagramsRead(page) >= least, `the link to read ${least} datagrams`);
      }
    },
    // Packets from..to, numbered from 1.
    replay(from, to) {
      return this.sendRead(stream.slice(from - 1, to));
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

// Waits until the badge matches `pattern`, and gives the flight controls'
// state as the page showed it with that badge.
async function waitForBadge(page, pattern) {
  const shown = await page.waitForFunction((source) => {
    if (!new RegExp(source).test(document.getElementById("flightgear-badge").innerText)) return false;
    return {disabled: document.getElementById("control-airspeed").disabled,
            noted: !document.getElementById("controls-note").hidden};
  }, pattern.source, {timeout: 10000});
  return shown.jsonValue();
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

// The pictures of the gauges that follow the stream, once the main window
// shows the packets taken so far.
const followed = ["Airspeed", "Altimeter", "Attitude_Indicator", "Gyromagnetic_Compass"];
async function gaugeShots(page) {
  await waitForDrawn(page, 0);
  const shots = {};
  for (const name of followed) shots[name] = await screenshotOf(page, await gaugeBox(page, name));
  return shots;
}

// The COM radio's tooltip as the page shows it under the pointer, asked for
// anew: the pointer leaves the radio's window, which hides the tooltip, for
// its title bar, then moves over the radio until the page shows the
// tooltip again (it asks at most once in 120 ms of moving).
async function comTooltip(page, box) {
  const tooltip = page.locator("#tooltip");
  await page.locator("#popup-1 .title span").hover();
  await tooltip.waitFor({state: "hidden"});
  let step = 0;
  await waitUntil(async () => {
    await page.mouse.move(box.x + 10 + ++step % 5, box.y + 12);
    return tooltip.isVisible();
  }, "the COM radio's tooltip");
  return tooltip.innerText();
}

// The page may show an answer that was on its way as the pointer left.
async function waitForComTooltip(page, box, text) {
  for (let tries = 0; tries < 5; ++tries)
    if (await comTooltip(page, box) === text) return;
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
  const page = await openPage(browser, server.url);
  const fg = sender(flightgear, streamPort, page);
  try {
    assert.equal(await badge(page), "waiting for FlightGear");

    await fg.replay(1, levelPacket);
    // while the link is live the flight state is FlightGear's: its controls
    // cannot be moved
    const live = await waitForBadge(page, /^FlightGear: live \(\d+\.\d s since the last packet\)$/);
    assert.deepEqual(live, {disabled: true, noted: true});
    await waitForAccounted(page, levelPacket);
    // the first packets come before FlightGear's flight model runs
    assert.ok(await count(page, "dropped, before flight") > 10);
    assert.equal(await count(page, "taken") + await count(page, "dropped, before flight"), levelPacket);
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
    const received = once(commands, "message");
    await clickAt(page, com.x + com.width * (133 / 240), com.y + com.height * (30 / 200));
    await waitForCount(page, "lines sent", 1);
    await received;
    assert.deepEqual(lines, ["1\n"]);

    // Hostile datagrams: garbage, packets cut short, then a flood in one
    // burst. The socket's buffer may lose some of the flood, never the
    // paced ones.
    const foreign = await count(page, "dropped, foreign");
    const truncated = await count(page, "dropped, truncated");
    const last = stream[stream.length - 1];
    await fg.sendRead(Array.from({length: 200}, (_, i) => [
      Buffer.from(Array.from({length: 300}, (_, j) => (i * 7 + j * 13) % 256)),
      last.slice(0, 120),
    ]).flat());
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
    await waitForDrawn(page, 0);
    assert.ok(await differingPixels(page, before, await screenshotOf(page, airspeed)) > 100);

    // the stream stopped: the link is lost after its live window
    const lost = await waitForBadge(page, /^FlightGear: lost \([3-9]\.\d s since the last packet\)$/);
    assert.deepEqual(lost, {disabled: false, noted: false});
  } finally {
    await page.close();
    await server.stop();
    flightgear.close();
    commands.close();
  }
});
