// The picture of the live panel beside FlightGear for the README:
// FlightGear under Xvfb, in the air over KSFO in a left turn on its
// autopilot, flying `gaugehost serve --flightgear` on the example panel;
// FlightGear's window captured by FlightGear itself, the page by Chromium,
// set side by side in one PNG by the browser.
//
//   GAUGEHOST=... LIVE_PANEL=... LIVE_PRESETS=... node flightgear_picture.mjs OUT.png
import { spawn, execFileSync } from "node:child_process";
import { once } from "node:events";
import dgram from "node:dgram";
import net from "node:net";
import { mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, openSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { startServer, launchBrowser, openPage } from "./live_panel.mjs";

const out = process.argv[2];
if (!out) throw new Error("usage: node flightgear_picture.mjs OUT.png");
const startupLimitMs = 180000;
const turnMs = 25000;        // the autopilot banks the aircraft meanwhile
const screen = {width: 1024, height: 768};
const pageWidth = 1500;

// Drawing kept light enough for Mesa's software OpenGL to keep the link's
// 20 packets a second coming: the terrain, the sky and the cockpit, no
// clouds or other models.
const fgfsOptions = [
  "--aircraft=c172p", "--airport=KSFO", "--altitude=5000", "--vc=100", "--heading=270",
  "--timeofday=noon", "--com1=118.700",
  "--prop:/sim/rendering/draw-mask/models=false", "--prop:/sim/rendering/draw-mask/clouds=false",
  "--prop:/sim/rendering/shaders/quality-level=0", "--prop:/sim/rendering/shadows/enabled=false",
  "--max-fps=20", "--disable-sound", "--disable-ai-traffic", "--disable-real-weather-fetch",
  "--disable-terrasync", `--geometry=${screen.width}x${screen.height}`,
];

const wait = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function freePort(kind) {
  if (kind === "udp") {
    const socket = dgram.createSocket("udp4");
    socket.bind(0, "127.0.0.1");
    await once(socket, "listening");
    const {port} = socket.address();
    socket.close();
    return port;
  }
  const server = net.createServer().listen(0, "127.0.0.1");
  await once(server, "listening");
  const {port} = server.address();
  server.close();
  return port;
}

// FlightGear's property server in its data mode: one answer line a `get`.
async function telnet(port, deadline) {
  for (;;) {
    try {
      const socket = net.connect(port, "127.0.0.1");
      await once(socket, "connect");
      let buffered = "";
      const waiting = [];
      socket.on("data", (chunk) => {
        buffered += chunk;
        let end;
        while ((end = buffered.indexOf("\n")) >= 0 && waiting.length) {
          const line = buffered.slice(0, end).trim();
          buffered = buffered.slice(end + 1);
          waiting.shift()(line);
        }
      });
      const command = (line) => socket.write(`${line}\r\n`);
      command("data");
      return {
        command,
        get: (prop) => new Promise((resolve) => { waiting.push(resolve); command(`get ${prop}`); }),
        close: () => socket.destroy(),
      };
    } catch (error) {
      if (Date.now() > deadline) throw new Error("FlightGear's telnet server did not answer");
      await wait(1000);
    }
  }
}

const work = mkdtempSync(join(tmpdir(), "tarvane-picture-"));
const processes = [];
let server, browser;
try {
  const [streamPort, commandPort, telnetPort] =
    [await freePort("udp"), await freePort("udp"), await freePort("tcp")];
  const fg = ["--flightgear", "--fg-out", String(streamPort), "--fg-in", String(commandPort)];
  server = await startServer(fg);
  const linkOptions = execFileSync(process.env.GAUGEHOST, ["serve", ...fg, "--print-fgfs-args"])
    .toString().trim().split(" ");   // plain words: the build tree's paths hold no blanks

  const xvfb = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", `${screen.width}x${screen.height}x24`,
                              "-nolisten", "tcp"], {stdio: ["ignore", "ignore", "ignore", "pipe"]});
  processes.push(xvfb);
  const [displayText] = await once(xvfb.stdio[3], "data");
  const display = `:${displayText.toString().trim()}`;

  const shots = join(work, "shots");
  mkdirSync(shots);
  const fgfs = spawn("/usr/games/fgfs", [...fgfsOptions, `--telnet=${telnetPort}`,
                                         `--prop:/sim/paths/screenshot-dir=${shots}`, ...linkOptions], {
    env: {...process.env, DISPLAY: display, FG_HOME: join(work, "fg-home"), DBUS_FATAL_WARNINGS: "0",
          LIBGL_ALWAYS_SOFTWARE: "1"},
    stdio: ["ignore", openSync(join(work, "fgfs.log"), "w"), openSync(join(work, "fgfs.log"), "a")],
  });
  processes.push(fgfs);
  const deadline = Date.now() + startupLimitMs;
  const props = await telnet(telnetPort, deadline);
  while ((await props.get("/sim/fdm-initialized")) !== "true") {
    if (Date.now() > deadline) throw new Error("FlightGear's flight model did not start");
    await wait(1000);
  }
  // A left turn and a gentle climb on the autopilot, full throttle.
  props.command("set /controls/engines/engine[0]/throttle 1");
  props.command("set /autopilot/settings/heading-bug-deg 150");
  props.command("set /autopilot/locks/heading dg-heading-hold");
  props.command("set /autopilot/settings/target-pitch-deg 3");
  props.command("set /autopilot/locks/altitude pitch-hold");

  browser = await launchBrowser();
  const page = await openPage(browser, server.url);
  await page.setViewportSize({width: pageWidth, height: screen.height});
  await page.mouse.move(0, 0);   // no tooltip
  await wait(turnMs);
  await page.waitForFunction(() =>
    document.getElementById("flightgear-badge").dataset.state === "live", null, {timeout: 20000});
  const pageShot = await page.screenshot();
  props.command("run screen-capture");
  let capture;
  for (let tries = 0; tries < 60 && !capture; ++tries) {
    await wait(500);
    try { capture = readdirSync(shots).find((name) => name.endsWith(".png")); } catch (_) { /* not yet */ }
  }
  if (!capture)
    throw new Error(`FlightGear wrote no screenshot; its log ends:\n${
      readFileSync(join(work, "fgfs.log"), "latin1").split("\n").slice(-20).join("\n")}`);
  await wait(1000);   // written out in full
  const fgShot = readFileSync(join(shots, capture));
  props.close();

  const composed = await browser.newPage({viewport: {width: screen.width + pageWidth + 8, height: screen.height}});
  await composed.setContent(`<body style="margin:0;background:#000;display:flex;gap:8px">
    <img src="data:image/png;base64,${fgShot.toString("base64")}" width="${screen.width}" height="${screen.height}">
    <img src="data:image/png;base64,${pageShot.toString("base64")}"></body>`);
  await composed.waitForFunction(() => [...document.images].every((image) => image.complete));
  await composed.screenshot({path: out});
  console.log(`flightgear-picture: ${out}`);
} finally {
  if (browser) await browser.close();
  if (server) await server.stop();
  for (const child of processes.reverse()) if (child.exitCode === null) child.kill("SIGTERM");
  rmSync(work, {recursive: true, force: true});
}
