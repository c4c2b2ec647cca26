// The live panel under load: `gaugehost serve` on the example panel with 50
// pages' event streams open at once and 1,000 requests a second from this
// machine (frame polls of the main window and the radio stack, a whole
// frame for a page coming, tooltips, state, airspeed changes that redraw
// the window every update, and one malformed request in ten) for SECONDS. Prints the figures: requests
// answered and how fast, every malformed one answered 400, updates run
// against those due by the wall clock, the server's resident size at rest
// after the warm-up and after each half of the run.
//
//   node bench/serve_load.mjs GAUGEHOST PANEL.cfg [SECONDS]
import { spawn } from "node:child_process";
import { once } from "node:events";

const [gaugehost, panel, secondsArgument] = process.argv.slice(2);
if (!gaugehost || !panel) {
  console.error("usage: node bench/serve_load.mjs GAUGEHOST PANEL.cfg [SECONDS]");
  process.exit(2);
}
const seconds = Number(secondsArgument || 10);
const pages = 50;
const requestsPerSecond = 1000;
const warmUpSeconds = 3;

const child = spawn(gaugehost, ["serve", panel, "--port", "0"], {stdio: ["ignore", "pipe", "inherit"]});
const base = await new Promise((resolve, reject) => {
  let output = "";
  child.stdout.on("data", (chunk) => {
    output += chunk;
    const found = output.match(/serving (http:\/\/127\.0\.0\.1:\d+\/)/);
    if (found) resolve(found[1]);
  });
  child.on("exit", (code) => reject(new Error(`gaugehost serve exited with ${code}`)));
});
const stats = () => fetch(`${base}api/stats`).then((r) => r.json());

// The 50 pages: each holds an event stream open and reads what comes.
const streams = new AbortController();
let eventsRead = 0;
for (let i = 0; i < pages; ++i) {
  fetch(`${base}api/events`, {signal: streams.signal}).then(async (response) => {
    for await (const chunk of response.body) eventsRead += chunk.length;
  }).catch(() => {});
}
await fetch(`${base}api/window`, {method: "POST", headers: {"Content-Type": "application/json"},
                                  body: JSON.stringify({window: 1, open: true})});

// One request of the mix; `malformed` ones must come back 400.
let knots = 100;
let arrivals = 0;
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
  // a page coming (one in a hundred), else one more polling the main window
  () => (++arrivals % 10 === 0 ? {path: "api/frame?window=0"}
                                : {path: `api/frame?window=0&after=${lastFrame[0]}`, window: 0}),
  () => ({path: "api/tooltip?window=0&gauge=Airspeed&x=400&y=200"}),
  () => ({path: "api/stats"}),
  () => ({path: "api/frame?window=1"}),
  () => ({path: ["api/frame?window=99", "api/tooltip?window=0&gauge=Nowhere&x=1&y=1",
                 "api/sound?id=abc"][Math.floor(Math.random() * 3)], malformed: true}),
];

const counts = {answered: 0, failed: 0, malformed: 0, malformedAnswered400: 0, frames: 0,
                byStatus: {}};
const latencies = [];
async function send(request) {
  const started = performance.now();
  const options = request.body === undefined ? {} : {
    method: "POST", headers: {"Content-Type": "application/json"}, body: JSON.stringify(request.body)};
  try {
    const response = await fetch(base + request.path, options);
    const body = await response.arrayBuffer();
    latencies.push(performance.now() - started);
    counts.answered += 1;
    counts.byStatus[response.status] = (counts.byStatus[response.status] || 0) + 1;
    if (request.malformed) {
      counts.malformed += 1;
      if (response.status === 400) counts.malformedAnswered400 += 1;
    } else if (response.status === 200 && request.window !== undefined) {
      counts.frames += 1;
      counts.frameBytes = (counts.frameBytes || 0) + body.byteLength;
      lastFrame[request.window] = Number(response.headers.get("X-Frame"));
    }
  } catch (error) {
    counts.failed += 1;
  }
}

// 1,000 a second: every millisecond's requests sent as the clock reaches them.
async function load(durationSeconds) {
  const started = performance.now();
  let sent = 0;
  const pending = new Set();
  while (performance.now() - started < durationSeconds * 1000) {
    const due = Math.floor(((performance.now() - started) / 1000) * requestsPerSecond);
    for (; sent < due; ++sent) {
      const promise = send(mix[sent % mix.length]());
      pending.add(promise);
      promise.finally(() => pending.delete(promise));
    }
    await new Promise((resolve) => setTimeout(resolve, 1));
  }
  const sending = (performance.now() - started) / 1000;
  await Promise.all(pending);
  return {sent, seconds: sending};
}

// The resident size is read with the server at rest: frames in flight come
// and go by the dozen megabytes under load.
const rest = () => new Promise((resolve) => setTimeout(resolve, 1000));
await load(warmUpSeconds);
await rest();
const before = await stats();
latencies.length = 0;
for (const key of Object.keys(counts)) counts[key] = key === "byStatus" ? {} : 0;
// The run in two halves, the resident size read at rest after each: the
// allocator settles into its working set during the first, and the second
// shows whether anything still grows.
const first = await load(seconds / 2);
await rest();
const middle = await stats();
const second = await load(seconds / 2);
await rest();
const after = await stats();
const run = {sent: first.sent + second.sent, seconds: first.seconds + second.seconds};
streams.abort();

latencies.sort((a, b) => a - b);
const percentile = (p) => latencies[Math.min(latencies.length - 1, Math.floor(latencies.length * p))];
const mib = (bytes) => (bytes / 1048576).toFixed(1);
const dropped = (s) => s.updates_due - s.updates;
const rows = [
  ["event streams open at once", String(before.event_streams), `>= ${pages}`, before.event_streams >= pages],
  ["requests a second", (run.sent / run.seconds).toFixed(0), `>= ${requestsPerSecond * 0.95}`,
   run.sent / run.seconds >= requestsPerSecond * 0.95],
  ["requests answered", `${counts.answered} of ${run.sent}`, "all", counts.answered === run.sent && counts.failed === 0],
  ["latency p50 / p99", `${percentile(0.5).toFixed(1)} / ${percentile(0.99).toFixed(1)} ms`, "", null],
  ["frames sent (PNG)", `${counts.frames}, ${mib(counts.frameBytes || 0)} MiB`, "", null],
  ["malformed answered 400", `${counts.malformedAnswered400} of ${counts.malformed}`, "all",
   counts.malformedAnswered400 === counts.malformed && counts.malformed > 0],
  ["updates run / due (wall clock)", `${after.updates} / ${after.updates_due} in ${after.seconds.toFixed(1)} s`,
   "none dropped", dropped(after) <= 1],
  ["frames drawn during the run", String(after.frames - before.frames), "", null],
  ["resident size at rest: start, half-way, end",
   `${mib(before.resident_bytes)} / ${mib(middle.resident_bytes)} / ${mib(after.resident_bytes)} MiB`,
   "2nd half < 2 MiB", after.resident_bytes - middle.resident_bytes < 2 * 1048576],
];
console.log(`serve load: ${pages} event streams, ${requestsPerSecond} requests/s for ${seconds} s ` +
            `(after ${warmUpSeconds} s of warm-up); statuses ${JSON.stringify(counts.byStatus)}`);
const width = Math.max(...rows.map((r) => r[0].length));
let failed = false;
for (const [name, measured, target, met] of rows) {
  const verdict = met === null ? "" : met ? "met" : "MISSED";
  failed ||= met === false;
  console.log(`${name.padEnd(width)} | ${measured.padStart(30)} | ${target.padEnd(16)} | ${verdict}`);
}

child.kill("SIGINT");
const [code] = await once(child, "exit");
console.log(`gaugehost serve stopped on SIGINT with status ${code}`);
process.exit(failed || code !== 0 ? 1 : 0);
