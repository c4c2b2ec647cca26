// The live panel under load, in one run, each figure against its target:
//
// (a) `gaugehost serve` on the example panel (its radio stack open) with
//     300 slow clients each sending a request's head one byte a second
//     (opened anew when the server closes one at its header deadline) and
//     50 pages streaming both windows over their sockets, while ordinary
//     requests come 50 a second;
// (b) the same with 1,000 requests a second for SECONDS (frame polls of
//     both windows, the radio stack's whole frame, tooltips, the state,
//     airspeed changes that redraw the main window at every update, one
//     malformed request in ten) and a page arriving every second (its
//     socket's first frame, the main window whole, timed), the server's
//     resident size read at rest after a warm-up and after each half (c);
// (d) `gaugehost serve --flightgear` fed the recorded FlightGear stream at
//     its own rate, its CPU time read from /proc, first with no page open,
//     then with one page open in Chromium, then with ten windows' own pages
//     (/?window=N, the panel's windows in turn) open at once.
//
//   node bench/serve_load.mjs GAUGEHOST PANEL.cfg [SECONDS] [--cpu-only]
//
// --cpu-only runs (d) alone.
import { spawn, execFileSync } from "node:child_process";
import { createHash, randomBytes } from "node:crypto";
import { once } from "node:events";
import { createRequire } from "node:module";
import { readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import dgram from "node:dgram";
import net from "node:net";

const cpuOnly = process.argv.includes("--cpu-only");
const [gaugehost, panel, secondsArgument] = process.argv.slice(2).filter((word) => word !== "--cpu-only");
if (!gaugehost || !panel) {
  console.error("usage: node bench/serve_load.mjs GAUGEHOST PANEL.cfg [SECONDS] [--cpu-only]");
  process.exit(2);
}
const seconds = Number(secondsArgument || 60);
const pages = 50;
const slowClients = 300;
const slowSeconds = 10;
const requestsPerSecond = 1000;
const probesPerSecond = 50;
const warmUpSeconds = 3;
const latencyTargetMs = 50;
const cpuSeconds = 12;
const settleSeconds = 3;
const windowPages = 10;
const wait = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Starts gaugehost serve with the options and reads the address it prints.
async function startServer(options) {
  const child = spawn(gaugehost, ["serve", panel, "--port", "0", ...options],
                      {stdio: ["ignore", "pipe", "inherit"]});
  const base = await new Promise((resolve, reject) => {
    let output = "";
    child.stdout.on("data", (chunk) => {
      output += chunk;
      const found = output.match(/serving (http:\/\/127\.0\.0\.1:\d+\/)/);
      if (found) resolve(found[1]);
    });
    child.on("exit", (code) => reject(new Error(`gaugehost serve exited with ${code}`)));
  });
  return {
    child, base, port: Number(new URL(base).port),
    async stop() {
      child.kill("SIGINT");
      const [code] = await once(child, "exit");
      return code;
    },
  };
}

// --- A page's socket ------------------------------------------------------------

// A WebSocket client of our own (Node 18 has none): the handshake, the
// server's unmasked frames read, our one message sent masked. `firstFrame`
// is called at the first frame.
function pageSocket(port, counts, firstFrame = () => {}) {
  const socket = net.connect(port, "127.0.0.1");
  const key = randomBytes(16).toString("base64");
  const accept = createHash("sha1").update(`${key}258EAFA5-E914-47DA-95CA-C5AB0DC85B11`).digest("base64");
  let buffered = Buffer.alloc(0);
  let open = false;
  socket.on("connect", () => socket.write(
    `GET /api/socket HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n` +
    `Sec-WebSocket-Key: ${key}\r\nSec-WebSocket-Version: 13\r\n\r\n`));
  socket.on("data", (chunk) => {
    buffered = Buffer.concat([buffered, chunk]);
    if (!open) {
      const end = buffered.indexOf("\r\n\r\n");
      if (end < 0) return;
      const head = buffered.subarray(0, end).toString("latin1");
      if (!head.startsWith("HTTP/1.1 101") || !head.includes(accept)) throw new Error(`no upgrade: ${head}`);
      buffered = buffered.subarray(end + 4);
      open = true;
      counts.open += 1;
      send(JSON.stringify({show: [0, 1], after: 0}));
    }
    for (;;) {
      if (buffered.length < 2) return;
      const opcode = buffered[0] & 0x0f;
      let length = buffered[1] & 0x7f, at = 2;
      if (length === 126) { if (buffered.length < 4) return; length = buffered.readUInt16BE(2); at = 4; }
      else if (length === 127) { if (buffered.length < 10) return; length = Number(buffered.readBigUInt64BE(2)); at = 10; }
      if (buffered.length < at + length) return;
      const payload = buffered.subarray(at, at + length);
      buffered = buffered.subarray(at + length);
      if (opcode === 2) {
        if (counts.frames++ === 0) firstFrame();
        counts.frameBytes += length;
      }
      else if (opcode === 1) counts.eventMessages += 1;
      else if (opcode === 9) sendFrame(0xa, payload);  // a ping, answered
    }
  });
  socket.on("close", () => { if (open) counts.open -= 1; open = false; });
  socket.on("error", () => {});
  function sendFrame(opcode, payload) {
    const mask = randomBytes(4);
    const head = payload.length < 126 ? Buffer.from([0x80 | opcode, 0x80 | payload.length])
      : Buffer.from([0x80 | opcode, 0x80 | 126, payload.length >> 8, payload.length & 0xff]);
    const masked = Buffer.from(payload.map((byte, i) => byte ^ mask[i % 4]));
    socket.write(Buffer.concat([head, mask, masked]));
  }
  function send(text) { sendFrame(1, Buffer.from(text)); }
  return socket;
}

// A page arriving: the time from its socket's connection to its first
// frame, the main window whole, then it leaves.
function arrivingPage(port) {
  const started = performance.now();
  return new Promise((resolve) => {
    const socket = pageSocket(port, {open: 0, frames: 0, frameBytes: 0, eventMessages: 0}, () => {
      resolve(performance.now() - started);
      socket.destroy();
    });
  });
}

// --- Slow clients ---------------------------------------------------------------

// Each sends a request's head a byte a second; one the server closes (at
// its header deadline) is opened anew.
function slowClient(port, counts, running) {
  const head = `GET /api/state HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\nX-Slow: ${"a".repeat(200)}\r\n\r\n`;
  const socket = net.connect(port, "127.0.0.1");
  let sent = 0;
  let timer = null;
  let connected = false;
  socket.on("connect", () => {
    connected = true;
    counts.open += 1;
    const drip = () => {
      if (sent < head.length) socket.write(head[sent++]);
      timer = setTimeout(drip, 1000);
    };
    drip();
  });
  socket.on("data", () => { counts.answered += 1; });
  socket.on("error", () => {});
  socket.on("close", (hadError) => {
    clearTimeout(timer);
    if (connected) counts.open -= 1;
    if (!running.value) return;
    counts.closedByServer += hadError ? 0 : 1;
    slowClient(port, counts, running);
  });
  return socket;
}

// --- Requests -------------------------------------------------------------------

function requestMix(base) {
  let knots = 100;
  const lastFrame = [0, 0];
  const mix = [
    () => ({path: `api/frame?window=0&after=${lastFrame[0]}`, window: 0}),
    () => ({path: `api/frame?window=1&after=${lastFrame[1]}`, window: 1}),
    () => ({path: "api/tooltip?window=1&gauge=Radio_COM&x=20&y=20"}),
    () => ({path: "api/state"}),
    () => {
      knots = knots >= 600 ? 100 : knots + 1;
      return {path: "api/tokens", body: {tokens: {61: knots}}};
    },
    () => ({path: `api/frame?window=0&after=${lastFrame[0]}`, window: 0}),
    () => ({path: "api/tooltip?window=0&gauge=Airspeed&x=400&y=200"}),
    () => ({path: "api/stats"}),
    () => ({path: "api/frame?window=1"}),
    () => ({path: ["api/frame?window=99", "api/tooltip?window=0&gauge=Nowhere&x=1&y=1",
                   "api/sound?id=abc"][Math.floor(Math.random() * 3)], malformed: true}),
  ];
  const counts = {answered: 0, failed: 0, malformed: 0, malformedAnswered400: 0, byStatus: {}};
  const latencies = [];
  async function send(request) {
    const started = performance.now();
    const options = request.body === undefined ? {} : {
      method: "POST", headers: {"Content-Type": "application/json"}, body: JSON.stringify(request.body)};
    try {
      const response = await fetch(base + request.path, options);
      await response.arrayBuffer();
      latencies.push(performance.now() - started);
      counts.answered += 1;
      counts.byStatus[response.status] = (counts.byStatus[response.status] || 0) + 1;
      if (request.malformed) {
        counts.malformed += 1;
        if (response.status === 400) counts.malformedAnswered400 += 1;
      } else if (response.status === 200 && request.window !== undefined) {
        lastFrame[request.window] = Number(response.headers.get("X-Frame"));
      }
    } catch (error) {
      counts.failed += 1;
    }
  }
  // `rate` a second for `duration` seconds, each millisecond's sent as the
  // clock reaches them.
  async function load(rate, duration) {
    const started = performance.now();
    let sent = 0;
    const pending = new Set();
    while (performance.now() - started < duration * 1000) {
      const due = Math.floor(((performance.now() - started) / 1000) * rate);
      for (; sent < due; ++sent) {
        const promise = send(mix[sent % mix.length]());
        pending.add(promise);
        promise.finally(() => pending.delete(promise));
      }
      await wait(1);
    }
    const sending = (performance.now() - started) / 1000;
    await Promise.all(pending);
    return {sent, seconds: sending};
  }
  function reset() {
    latencies.length = 0;
    for (const key of Object.keys(counts)) counts[key] = key === "byStatus" ? {} : 0;
  }
  function percentile(p) {
    const sorted = [...latencies].sort((a, b) => a - b);
    return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * p))];
  }
  return {load, reset, percentile, counts};
}

// --- CPU with FlightGear's stream -----------------------------------------------

// The recorded stream, one datagram a line, sent at FlightGear's rate (its
// elapsed-time field, the second, in seconds).
function replayStream(port) {
  const lines = readFileSync(fileURLToPath(new URL("../tests/flightgear/autopilot_turn.stream", import.meta.url)),
                             "latin1").split("\n").filter((line) => line).map((line) => `${line}\n`);
  const socket = dgram.createSocket("udp4");
  const elapsed = (line) => Number(line.split("\t")[1]);
  const first = elapsed(lines[0]);
  const started = performance.now();
  let next = 0;
  let timer;
  const tick = () => {
    const now = (performance.now() - started) / 1000;
    while (next < lines.length && elapsed(lines[next]) - first <= now)
      socket.send(lines[next++], port, "127.0.0.1");
    if (next < lines.length) timer = setTimeout(tick, 5);
  };
  tick();
  return {
    seconds: elapsed(lines[lines.length - 1]) - first,
    stop() { clearTimeout(timer); socket.close(); },
  };
}

const ticksPerSecond = Number(execFileSync("getconf", ["CLK_TCK"]).toString());
function cpuSecondsOf(pid) {
  const fields = readFileSync(`/proc/${pid}/stat`, "latin1").split(") ")[1].split(" ");
  return (Number(fields[11]) + Number(fields[12])) / ticksPerSecond;  // utime, stime
}

async function cpuShare(pid, duration) {
  const before = cpuSecondsOf(pid), started = performance.now();
  await wait(duration * 1000);
  return (cpuSecondsOf(pid) - before) / ((performance.now() - started) / 1000);
}

async function freeUdpPort() {
  const socket = dgram.createSocket("udp4");
  socket.bind(0, "127.0.0.1");
  await once(socket, "listening");
  const {port} = socket.address();
  socket.close();
  return port;
}

async function measureCpu() {
  const [streamPort, commandPort] = [await freeUdpPort(), await freeUdpPort()];
  const server = await startServer(["--flightgear", "--fg-out", String(streamPort), "--fg-in", String(commandPort)]);
  const replay = replayStream(streamPort);
  if (replay.seconds < 3 * (cpuSeconds + settleSeconds) + 4)
    throw new Error(`the recorded stream lasts ${replay.seconds} s, too short to measure on`);
  await wait(settleSeconds * 1000);
  const alone = await cpuShare(server.child.pid, cpuSeconds);
  const require = createRequire(new URL("../tests/browser/package.json", import.meta.url));
  const { chromium } = require("playwright-core");
  const browser = await chromium.launch({executablePath: "/usr/bin/chromium", headless: true});
  let withPage, withWindowPages;
  try {
    const page = await browser.newPage({viewport: {width: 1600, height: 1000}});
    await page.goto(server.base);
    await page.waitForSelector("body[data-ready=true]");
    await wait(settleSeconds * 1000);
    withPage = await cpuShare(server.child.pid, cpuSeconds);
    const windows = (await fetch(`${server.base}api/panel`).then((r) => r.json())).windows
      .filter((w) => w.kind === "window").map((w) => w.index);
    await page.close();
    for (let i = 0; i < windowPages; ++i) {
      const shown = await browser.newPage({viewport: {width: 1280, height: 800}});
      await shown.goto(`${server.base}?window=${windows[i % windows.length]}`);
      await shown.waitForSelector("body[data-ready=true]", {state: "attached"});
    }
    await wait(settleSeconds * 1000);
    withWindowPages = await cpuShare(server.child.pid, cpuSeconds);
  } finally {
    await browser.close();
    replay.stop();
  }
  return {alone, withPage, withWindowPages, code: await server.stop()};
}

// --- The run --------------------------------------------------------------------

const progress = (what) => console.error(`serve load: ${what}`);
const mib = (bytes) => (bytes / 1048576).toFixed(1);

// (a), (b) and (c) on one server: their rows, the line above them, and the
// server's exit status.
async function measureLoad() {
  const server = await startServer([]);
  const stats = () => fetch(`${server.base}api/stats`).then((r) => r.json());
  await fetch(`${server.base}api/window`, {method: "POST", headers: {"Content-Type": "application/json"},
                                           body: JSON.stringify({window: 1, open: true})});
  const pageCounts = {open: 0, frames: 0, frameBytes: 0, eventMessages: 0};
  const sockets = Array.from({length: pages}, () => pageSocket(server.port, pageCounts));
  const slowCounts = {open: 0, answered: 0, closedByServer: 0};
  const running = {value: true};
  for (let i = 0; i < slowClients; ++i) slowClient(server.port, slowCounts, running);
  const requests = requestMix(server.base);
  progress("warming up");
  await requests.load(requestsPerSecond, warmUpSeconds);
  await wait(1000);
  progress("slow clients and pages");

  // (a) the slow clients and the pages, with ordinary requests.
  requests.reset();
  const slowHeldAtStart = slowCounts.open;
  const framesBefore = pageCounts.frames;
  const probe = await requests.load(probesPerSecond, slowSeconds);
  const pagesOpenDuringProbe = pageCounts.open;
  const probeP99 = requests.percentile(0.99);
  const probeAnswered = requests.counts.answered === probe.sent && requests.counts.failed === 0;
  const framesEachSecond = (pageCounts.frames - framesBefore) / pages / probe.seconds;

  // (b) and (c): the full load in two halves, the resident size read at rest;
  // a page arrives every second meanwhile.
  progress(`${requestsPerSecond} requests a second`);
  const before = await stats();
  requests.reset();
  const arrivals = [];
  const arriving = setInterval(() => arrivingPage(server.port).then((ms) => arrivals.push(ms)), 1000);
  const first = await requests.load(requestsPerSecond, seconds / 2);
  await wait(1000);
  const middle = await stats();
  const second = await requests.load(requestsPerSecond, seconds / 2);
  await wait(1000);
  const after = await stats();
  clearInterval(arriving);
  const run = {sent: first.sent + second.sent, seconds: first.seconds + second.seconds};
  arrivals.sort((a, b) => a - b);
  const slowHeldAtEnd = slowCounts.open;
  const pagesOpenAtEnd = pageCounts.open;
  running.value = false;
  for (const socket of sockets) socket.destroy();
  const code = await server.stop();

  const counts = requests.counts;
  const p99 = requests.percentile(0.99);
  const rows = [
    ["(a) slow clients held (a head byte a second)", `${slowHeldAtStart} / ${slowHeldAtEnd}`,
     `${slowClients} at start / end`, slowHeldAtStart >= slowClients && slowHeldAtEnd >= slowClients],
    ["(a) closed at the header deadline, opened anew", String(slowCounts.closedByServer), "", null],
    ["(a) pages streaming over their sockets", `${pagesOpenDuringProbe} (${framesEachSecond.toFixed(1)} frames/s each)`,
     `${pages}`, pagesOpenDuringProbe >= pages],
    ["(a) ordinary requests meanwhile: p99", `${probeP99.toFixed(1)} ms of ${probe.sent}`,
     `< ${latencyTargetMs} ms, all answered`, probeP99 < latencyTargetMs && probeAnswered],
    ["(b) requests a second", (run.sent / run.seconds).toFixed(0), `>= ${requestsPerSecond * 0.95}`,
     run.sent / run.seconds >= requestsPerSecond * 0.95],
    ["(b) requests answered", `${counts.answered} of ${run.sent}`, "all",
     counts.answered === run.sent && counts.failed === 0],
    ["(b) latency p50 / p99", `${requests.percentile(0.5).toFixed(1)} / ${p99.toFixed(1)} ms`,
     `p99 < ${latencyTargetMs} ms`, p99 < latencyTargetMs],
    ["(b) malformed answered 400", `${counts.malformedAnswered400} of ${counts.malformed}`, "all",
     counts.malformedAnswered400 === counts.malformed && counts.malformed > 0],
    ["(b) a page arriving: its first whole frame, p50 / max",
     `${arrivals[Math.floor(arrivals.length / 2)].toFixed(0)} / ${arrivals[arrivals.length - 1].toFixed(0)} ms of ${arrivals.length}`,
     "", null],
    ["(b) pages still streaming at the end", `${pagesOpenAtEnd}, ${mib(pageCounts.frameBytes)} MiB of frames in all`,
     `${pages}`, pagesOpenAtEnd >= pages],
    ["(b) updates run / due (wall clock)", `${after.updates} / ${after.updates_due} in ${after.seconds.toFixed(1)} s`,
     "none dropped", after.updates_due - after.updates <= 1],
    ["(c) resident size at rest: start, half-way, end",
     `${mib(before.resident_bytes)} / ${mib(middle.resident_bytes)} / ${mib(after.resident_bytes)} MiB`,
     "2nd half < 2 MiB", after.resident_bytes - middle.resident_bytes < 2 * 1048576],
  ];
  const heading = `serve load: ${slowClients} slow clients, ${pages} pages' sockets, ${requestsPerSecond} requests/s ` +
                  `for ${seconds} s (after ${warmUpSeconds} s of warm-up); statuses ${JSON.stringify(counts.byStatus)}`;
  return {rows, heading, code};
}

const load = cpuOnly ? {rows: [], heading: null, code: 0} : await measureLoad();

progress("FlightGear's stream");
const cpu = await measureCpu();
const rows = [
  ...load.rows,
  ["(d) CPU, FlightGear's stream, no page", `${(cpu.alone * 100).toFixed(1)} % of a core`, "<= 2 %",
   cpu.alone <= 0.02],
  ["(d) CPU, FlightGear's stream, one page in Chromium", `${(cpu.withPage * 100).toFixed(1)} % of a core`,
   "<= 15 %", cpu.withPage <= 0.15],
  [`(d) CPU, FlightGear's stream, ${windowPages} window pages in Chromium`,
   `${(cpu.withWindowPages * 100).toFixed(1)} % of a core`, "<= 40 %", cpu.withWindowPages <= 0.4],
];
if (load.heading) console.log(load.heading);
const width = Math.max(...rows.map((r) => r[0].length));
let failed = false;
for (const [name, measured, target, met] of rows) {
  const verdict = met === null ? "" : met ? "met" : "MISSED";
  failed ||= met === false;
  console.log(`${name.padEnd(width)} | ${measured.padStart(34)} | ${target.padEnd(24)} | ${verdict}`);
}
console.log(cpuOnly ? `gaugehost serve --flightgear stopped on SIGINT with status ${cpu.code}`
                    : `gaugehost serve stopped on SIGINT with status ${load.code}, the FlightGear one with ${cpu.code}`);
process.exit(failed || load.code !== 0 || cpu.code !== 0 ? 1 : 0);
