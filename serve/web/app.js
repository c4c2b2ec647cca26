// The live panel's page: each open window's frames pushed by the server
// over the page's socket and drawn on a canvas, the pointer passed to the
// gauges under it, the event log pushed the same way, the module's sounds
// played, the flight state set. As /?window=N it is a window's own page,
// for a screen of a home cockpit: that window alone, filling the screen.
"use strict";

const repeatDelayMs = 300;       // a held button starts repeating after this
const repeatEveryMs = 1000 / 9;  // then clicks again every second update
const tooltipEveryMs = 120;
const keptLogLines = 200;
const reconnectFirstMs = 250;    // the socket lost: tried again after this,
const reconnectLongestMs = 2000; // then twice as long each time, up to this

const live = {
  panel: null,
  windows: new Map(),   // index -> {description, canvas, element, open}
  open: new Set(),
  audio: null,
  sounds: new Map(),    // sound id -> Promise of an AudioBuffer
  pageId: makePageId(), // named on this page's clicks, and as the speaker
  speaker: null,        // the speaker's page id, null for none
  played: new Map(),    // sound id -> how often this page started it
  logLines: new Map(),  // the server's log entry -> its line
  socket: null,
  lastEvent: 0,         // the newest event shown, its sequence
  drawing: Promise.resolve(),  // the frames drawn in the order they came
  kiosk: null,          // on a window's own page: {index, canvas, lock}
  editHeard: null,      // under `gaugehost edit`: the editor's, told of each change of the edit state
};

async function api(path, body) {
  const options = body === undefined ? {} : {
    method: "POST", headers: {"Content-Type": "application/json"}, body: JSON.stringify(body),
  };
  const response = await fetch(path, options);
  if (!response.ok) {
    let message = response.statusText;
    try { message = (await response.json()).error; } catch (_) { /* not JSON */ }
    throw Object.assign(new Error(`${path}: ${message}`), {status: response.status});
  }
  return response.status === 204 ? null : response.json();
}

// A line of the event log, newest on top: the page's own, or an entry of
// the server's log, which the server sends again, numbered anew, each time
// the same event comes again soon after (`count`, counted on its line).
function logLine(kind, text, entry) {
  const list = document.getElementById("events");
  let item = entry === undefined ? undefined : live.logLines.get(entry);
  if (!item) {
    item = document.createElement("li");
    if (entry !== undefined) {
      item.dataset.entry = entry;
      live.logLines.set(entry, item);
    }
  }
  item.className = kind;
  item.textContent = text;
  list.prepend(item);
  while (list.children.length > keptLogLines) {
    live.logLines.delete(Number(list.lastChild.dataset.entry));
    list.lastChild.remove();
  }
}

// --- Windows ----------------------------------------------------------------------

// The first window; none on a panel being built from nothing.
function mainWindowIndex() {
  return live.panel.windows.find((w) => w.kind === "window")?.index;
}

function makeCanvas(description) {
  const canvas = document.createElement("canvas");
  canvas.className = "panel-window";
  canvas.id = `window-${description.index}`;
  canvas.dataset.window = description.index;
  canvas.width = description.width;
  canvas.height = description.height;
  attachPointer(canvas, description);
  return canvas;
}

function placePopup(element, description, count) {
  const desk = document.getElementById("desk").getBoundingClientRect();
  const [left, top] = description.position || [0.1 + 0.04 * count, 0.1 + 0.04 * count];
  element.style.left = `${Math.round(left * Math.max(desk.width - 200, 0))}px`;
  element.style.top = `${Math.round(top * Math.max(window.innerHeight - 200, 0))}px`;
}

function makePopup(description) {
  const element = document.createElement("div");
  element.className = "popup";
  element.id = `popup-${description.index}`;
  const title = document.createElement("div");
  title.className = "title";
  const name = document.createElement("span");
  name.textContent = description.title;
  const close = document.createElement("button");
  close.textContent = "\u00d7";
  close.title = "Close";
  close.setAttribute("aria-label", `Close ${description.title}`);
  close.addEventListener("click", () => setWindowOpen(description.index, false));
  title.append(name, close);
  const canvas = makeCanvas(description);
  fitPopup(canvas, description);
  element.append(title, canvas);
  makeMovable(element, title);
  placePopup(element, description, live.windows.size);
  return {element, canvas};
}

function fitPopup(canvas, description) {
  const fit = Math.min(1, (window.innerWidth * 0.6) / description.width,
                       (window.innerHeight * 0.8) / description.height);
  canvas.style.width = `${Math.round(description.width * fit)}px`;
}

function makeMovable(element, handle) {
  handle.addEventListener("pointerdown", (down) => {
    if (down.target.tagName === "BUTTON") return;
    const startX = down.clientX - element.offsetLeft;
    const startY = down.clientY - element.offsetTop;
    handle.setPointerCapture(down.pointerId);
    const move = (e) => {
      element.style.left = `${e.clientX - startX}px`;
      element.style.top = `${e.clientY - startY}px`;
    };
    const up = () => {
      handle.removeEventListener("pointermove", move);
      handle.removeEventListener("pointerup", up);
    };
    handle.addEventListener("pointermove", move);
    handle.addEventListener("pointerup", up);
    document.getElementById("desk").append(element);  // on top of the others
  });
}

function showWindow(index) {
  const description = live.panel.windows[index];
  let shown = live.windows.get(index);
  if (!shown) {
    shown = {description, open: false, scale: 1};
    if (index === mainWindowIndex()) {
      shown.canvas = makeCanvas(description);
      shown.element = shown.canvas;
      document.getElementById("main-window").append(shown.canvas);
    } else {
      Object.assign(shown, makePopup(description));
      document.getElementById("desk").append(shown.element);
    }
    live.windows.set(index, shown);
  }
  shown.element.hidden = false;
  if (index === mainWindowIndex()) document.getElementById("main-closed").hidden = true;
  shown.open = true;
}

function hideWindow(index) {
  const shown = live.windows.get(index);
  if (!shown) return;
  shown.open = false;
  shown.element.hidden = true;
  if (index === mainWindowIndex()) document.getElementById("main-closed").hidden = false;
}

function showOpenWindows(open) {
  live.open = new Set(open);
  if (live.kiosk) return showKioskOpen();
  for (const w of live.panel.windows) {
    if (w.kind !== "window") continue;
    if (live.open.has(w.index)) showWindow(w.index); else hideWindow(w.index);
  }
  for (const button of document.querySelectorAll("#window-list button")) {
    button.classList.toggle("open", live.open.has(Number(button.dataset.window)));
    button.setAttribute("aria-pressed", String(live.open.has(Number(button.dataset.window))));
  }
  sendShown();
}

// The panel described anew, as the editor changed it: the windows that were
// there keep their objects (the pointer's handlers hold them) and take their
// new gauges, titles and sizes; a window gone (its adding undone) leaves the
// page; a new one joins the list.
function adoptPanel(panel) {
  const windows = panel.windows.map((description, i) => {
    const old = live.panel.windows[i];
    if (!old) return description;
    for (const name of Object.keys(old)) delete old[name];
    return Object.assign(old, description);
  });
  live.panel = {...panel, windows};
  for (const [index, shown] of [...live.windows]) {
    const description = windows[index];
    if (!description) {
      shown.element.remove();
      live.windows.delete(index);
      live.open.delete(index);
      continue;
    }
    const width = Math.round(description.width * shown.scale);
    const height = Math.round(description.height * shown.scale);
    if (shown.canvas.width !== width || shown.canvas.height !== height)
      Object.assign(shown.canvas, {width, height});
    if (shown.element !== shown.canvas) {
      shown.element.querySelector(".title span").textContent = description.title;
      fitPopup(shown.canvas, description);
    }
  }
  if (mainWindowIndex() === undefined) document.getElementById("main-closed").hidden = true;
  if (live.kiosk) return;
  buildWindowList();
}

function describeAgain() {
  api("/api/panel").then((panel) => {
    adoptPanel(panel);
    if (live.kiosk && panel.windows[live.kiosk.index]) fitKiosk();
  }).catch((e) => logLine("panel", e.message));
}

async function setWindowOpen(index, open) {
  try { await api("/api/window", {window: index, open}); } catch (e) { logLine("panel", e.message); }
}

// --- The socket --------------------------------------------------------------------

// The server pushes each window the page shows: its whole frame first, then
// each newer one as the boxes that changed, and the event log's new entries.
// A socket lost is opened again, the page saying so meanwhile; the server
// then sends each window whole again.
// A window's own page asks for its window as sharp as its screen shows it:
// the screen's pixels over the window's, to a hundredth (the server draws
// it at the largest scale any page asks, as far as its bitmaps hold detail).
function sendShown() {
  if (!live.socket || live.socket.readyState !== WebSocket.OPEN) return;
  const shownNow = [...live.windows].filter(([, shown]) => shown.open);
  const show = shownNow.map(([index]) => index);
  const scales = shownNow.map(([index]) => wantedScale(index));
  live.socket.send(JSON.stringify({show, scales, after: live.lastEvent}));
}

function wantedScale(index) {
  if (!live.kiosk || live.kiosk.index !== index) return 1;
  const width = live.kiosk.canvas.getBoundingClientRect().width;
  const scale = (window.devicePixelRatio * width) / live.panel.windows[index].width;
  return scale > 0 ? Math.round(scale * 100) / 100 : 1;
}

// `delayMs`: how long to wait before trying again should this try fail.
function connect(delayMs = reconnectFirstMs) {
  const socket = new WebSocket(`ws://${location.host}/api/socket`);
  socket.binaryType = "arraybuffer";
  live.socket = socket;
  let opened = false;
  socket.onopen = () => {
    opened = true;
    const notice = document.getElementById("connection");
    // back after a loss: what changed meanwhile, the view and the controls
    if (!notice.hidden) api("/api/state").then(showState).catch((e) => logLine("panel", e.message));
    notice.hidden = true;
    sendShown();
  };
  socket.onmessage = (message) => {
    if (typeof message.data === "string") {
      const told = JSON.parse(message.data);
      // the panel was edited: the editor fetches its state again, a
      // window's own page the panel's description
      if (told.edit) return live.editHeard ? live.editHeard(told.edit) : describeAgain();
      for (const event of told.events) {
        live.lastEvent = Math.max(live.lastEvent, event.sequence);
        showEvent(event);
      }
      return;
    }
    const frame = message.data;
    live.drawing = live.drawing.then(() => drawFrame(frame))
      .catch((e) => logLine("panel", `a frame: ${e.message}`));
  };
  socket.onclose = () => {
    document.getElementById("connection").hidden = false;
    const wait = opened ? reconnectFirstMs : delayMs;
    setTimeout(() => connect(Math.min(wait * 2, reconnectLongestMs)), wait);
  };
}

// A frame message: a 32-bit little-endian length, a JSON head of that
// length naming the window, the frame and its boxes, then each box's PNG.
async function drawFrame(buffer) {
  const length = new DataView(buffer).getUint32(0, true);
  const head = JSON.parse(new TextDecoder().decode(new Uint8Array(buffer, 4, length)));
  const shown = live.windows.get(head.window);
  if (!shown) return;
  let offset = 4 + length;
  const pictures = head.boxes.map((box) => {
    const png = new Blob([new Uint8Array(buffer, offset, box.bytes)], {type: "image/png"});
    offset += box.bytes;
    return createImageBitmap(png);
  });
  const bitmaps = await Promise.all(pictures);
  // a frame at a new scale is whole: the canvas takes its size
  const scale = head.scale || 1;
  if (scale !== shown.scale) {
    shown.scale = scale;
    shown.canvas.width = Math.round(shown.description.width * scale);
    shown.canvas.height = Math.round(shown.description.height * scale);
  }
  const context = shown.canvas.getContext("2d");
  for (const [i, picture] of bitmaps.entries()) {
    context.drawImage(picture, head.boxes[i].x, head.boxes[i].y);
    picture.close();
  }
  shown.canvas.dataset.frame = String(head.frame);
}

// --- A window's own page -------------------------------------------------------------

// /?window=N: the window alone, as large as the screen lets it be with
// its aspect kept, the rest black. Its pointer, socket and sounds are the
// full page's; a small button shows a bar with the full-screen button and
// the way back to the full page. The screen is kept awake where the
// browser lets a page (the lock ends whenever the page is hidden).
function kioskWindow(asked, panel) {
  const index = /^\d+$/.test(asked) ? Number(asked) : NaN;
  const description = panel.windows[index];
  if (!description)
    throw new Error(`no window ${asked}: the panel's windows are 0 to ${panel.windows.length - 1}`);
  return description;
}

// Shown at another size, it asks for another scale.
function fitKiosk() {
  const {canvas, index} = live.kiosk;
  const {width, height} = live.panel.windows[index];
  const fit = Math.min(window.innerWidth / width, window.innerHeight / height);
  canvas.style.width = `${width * fit}px`;
  canvas.style.height = `${height * fit}px`;
  const scale = wantedScale(index);
  if (scale !== live.kiosk.asked) {
    live.kiosk.asked = scale;
    sendShown();
  }
}

async function keepScreenAwake() {
  if (!navigator.wakeLock || document.visibilityState !== "visible") return;
  try { live.kiosk.lock = await navigator.wakeLock.request("screen"); } catch (_) { /* refused */ }
}

function buildKioskBar(description) {
  const bar = document.getElementById("kiosk-bar");
  document.getElementById("kiosk-title").textContent = description.title;
  document.getElementById("kiosk-menu").addEventListener("click", () => { bar.hidden = !bar.hidden; });
  const full = document.getElementById("kiosk-fullscreen");
  if (!document.documentElement.requestFullscreen) full.hidden = true;
  full.addEventListener("click", () => {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.documentElement.requestFullscreen().catch(() => {});
  });
}

// The window's page keeps it open: it opens it as it starts and as it
// reaches a server started again; one closed meanwhile (by a gauge's
// button, or another page) is said so over it, with a button to open it.
function showKioskOpen() {
  const {index, canvas} = live.kiosk;
  const open = live.open.has(index);
  live.windows.get(index).open = open;
  canvas.hidden = !open;
  document.getElementById("kiosk-closed").hidden = open;
  if (open) document.getElementById("kiosk-message").hidden = true;
  sendShown();
}

// At the start and back after a loss of the server, which may have been
// started again with the window closed.
function keepKioskOpen(state) {
  showOpenWindows(state.open);
  if (!live.open.has(live.kiosk.index)) openKioskWindow();
}

// A window the server cannot show (a preset killed one of its gauges)
// says why on its page.
function openKioskWindow() {
  api("/api/window", {window: live.kiosk.index, open: true}).catch(kioskFailed);
}

async function startKiosk(asked) {
  document.body.classList.add("kiosk");
  const description = kioskWindow(asked, live.panel);
  document.title = `${description.title}: Tarvane live panel`;
  const canvas = makeCanvas(description);
  document.getElementById("kiosk-screen").append(canvas);
  // the loss of the server said over the window
  document.getElementById("kiosk-screen").append(document.getElementById("connection"));
  live.kiosk = {index: description.index, canvas, lock: null, asked: null};
  live.windows.set(description.index, {description, canvas, element: canvas, open: false, scale: 1});
  buildKioskBar(description);
  document.getElementById("kiosk-open").addEventListener("click", openKioskWindow);
  fitKiosk();
  window.addEventListener("resize", fitKiosk);
  document.addEventListener("visibilitychange", keepScreenAwake);
  keepScreenAwake();
  keepKioskOpen(await api("/api/state"));
  connect();
  document.body.dataset.ready = "true";
}

// What keeps a window's page from showing its window, said on it.
function kioskFailed(error) {
  document.body.classList.add("kiosk");
  const message = document.getElementById("kiosk-message");
  message.textContent = error.message;
  message.hidden = false;
}

// --- The pointer --------------------------------------------------------------------

// The window pixel under the pointer, and the gauge there: the last one
// placed on top. The canvas may hold more pixels than the window.
function windowPixel(canvas, event) {
  const box = canvas.getBoundingClientRect();
  const {width, height} = live.panel.windows[Number(canvas.dataset.window)];
  return {x: ((event.clientX - box.left) * width) / box.width,
          y: ((event.clientY - box.top) * height) / box.height};
}

function gaugeAt(description, point) {
  for (let i = description.gauges.length - 1; i >= 0; --i) {
    const g = description.gauges[i];
    if (point.x >= g.x && point.x < g.x + g.w && point.y >= g.y && point.y < g.y + g.h) return g;
  }
  return null;
}

function sendClick(description, gauge, point, kind) {
  return api("/api/click", {window: description.index, gauge: gauge.name,
                            x: point.x, y: point.y, kind, page: live.pageId})
    .catch((e) => logLine("panel", e.message));
}

// The tooltip at the point, and the kinds of click taken there; null when
// the server could not say.
function askPoint(description, gauge, point) {
  const query = new URLSearchParams({window: description.index, gauge: gauge.name,
                                     x: point.x, y: point.y});
  return api(`/api/tooltip?${query}`).catch(() => null);
}

// The mouse: a left button press clicks at once, held it repeats, moved it
// drags; the right button right-clicks; hovering shows the tooltip. A
// finger on a touch screen (its helpers below) ends up in the same press.
function attachPointer(canvas, description) {
  let held = null;         // {gauge, point, timer}
  let dragging = false;
  let dragPoint = null;
  let lastTooltip = 0;
  let lastPointerType = "mouse";

  const stopHolding = () => {
    if (held) clearTimeout(held.timer);
    held = null;
  };
  const repeat = () => {
    if (!held) return;
    sendClick(description, held.gauge, held.point, "repeat");
    held.timer = setTimeout(repeat, repeatEveryMs);
  };
  const drag = async () => {
    if (dragging || !dragPoint || !held) return;
    dragging = true;
    const point = dragPoint;
    dragPoint = null;
    await sendClick(description, held.gauge, point, "drag");
    dragging = false;
    drag();
  };
  const press = (gauge, point) => {
    sendClick(description, gauge, point, "left");
    held = {gauge, point, timer: setTimeout(repeat, repeatDelayMs)};
  };
  const follow = (point) => {
    held.point = point;
    dragPoint = point;
    drag();
  };
  const touch = touchGestures(canvas, description, {press, follow, stopHolding});

  canvas.addEventListener("pointerdown", (event) => {
    lastPointerType = event.pointerType;
    startAudio();
    if (event.pointerType === "touch") return touch.down(event);
    if (event.button !== 0) return;
    const point = windowPixel(canvas, event);
    const gauge = gaugeAt(description, point);
    if (!gauge) return;
    canvas.setPointerCapture(event.pointerId);
    press(gauge, point);
  });
  canvas.addEventListener("pointermove", (event) => {
    if (event.pointerType === "touch") return touch.move(event);
    const point = windowPixel(canvas, event);
    if (held) return follow(point);
    const now = performance.now();
    if (now - lastTooltip < tooltipEveryMs) return;
    lastTooltip = now;
    showTooltip(description, point, event);
  });
  canvas.addEventListener("pointerup", (event) => {
    if (event.pointerType === "touch") {
      startAudio();  // a finger's lift is what lets a page play
      return touch.up(event);
    }
    stopHolding();
  });
  canvas.addEventListener("pointercancel", (event) => {
    if (event.pointerType === "touch") return touch.cancel(event);
    stopHolding();
  });
  canvas.addEventListener("pointerleave", (event) => {
    if (!held && event.pointerType !== "touch") hideTooltip();
  });
  // A long press of a finger makes its right click itself, or none.
  canvas.addEventListener("contextmenu", (event) => {
    event.preventDefault();
    if (lastPointerType === "touch") return;
    startAudio();
    const point = windowPixel(canvas, event);
    const gauge = gaugeAt(description, point);
    if (gauge) sendClick(description, gauge, point, "right");
  });
}

const longPressMs = 500;        // a finger held this long without moving
const touchSlopPx = 10;         // CSS pixels a finger may wander and still tap
const touchTooltipMs = 4000;    // a long press's tooltip stays this long

// A finger on a gauge. Where the point takes a held click (a button that
// repeats, and no right click) it presses at once, as a mouse button
// does; a finger that moves presses at its start and drags. Else a tap is
// a left click, and a long press a right click where the point takes one,
// else the point's tooltip.
function touchGestures(canvas, description, {press, follow, stopHolding}) {
  let finger = null;  // {id, gauge, start, startX, startY, asked, timer, pressed, done}

  const pressNow = () => {
    clearTimeout(finger.timer);
    if (!finger.pressed) press(finger.gauge, finger.start);
    finger.pressed = true;
  };
  const longPress = async () => {
    const held = finger;
    const answer = await held.asked;
    if (finger !== held || held.pressed) return;
    held.done = true;
    if (answer && answer.clicks.includes("right"))
      sendClick(description, held.gauge, held.start, "right");
    else if (answer && answer.form !== "none")
      showTooltipText(answer.text, held.startX, held.startY, touchTooltipMs);
  };
  const end = () => {
    if (finger) clearTimeout(finger.timer);
    finger = null;
    stopHolding();
  };

  return {
    down(event) {
      hideTooltip();
      if (finger) return;  // one finger at a time on a window
      const point = windowPixel(canvas, event);
      const gauge = gaugeAt(description, point);
      if (!gauge) return;
      canvas.setPointerCapture(event.pointerId);
      const held = {id: event.pointerId, gauge, start: point, startX: event.clientX,
                    startY: event.clientY, pressed: false, done: false,
                    asked: askPoint(description, gauge, point),
                    timer: setTimeout(() => longPress(), longPressMs)};
      finger = held;
      held.asked.then((answer) => {
        if (finger === held && !held.pressed && !held.done && answer &&
            answer.clicks.includes("repeat") && !answer.clicks.includes("right")) pressNow();
      });
    },
    move(event) {
      if (!finger || event.pointerId !== finger.id || finger.done) return;
      const moved = Math.hypot(event.clientX - finger.startX, event.clientY - finger.startY);
      if (!finger.pressed && moved < touchSlopPx) return;
      pressNow();
      follow(windowPixel(canvas, event));
    },
    up(event) {
      if (!finger || event.pointerId !== finger.id) return;
      const held = finger;
      end();
      if (held.pressed || held.done) return;
      sendClick(description, held.gauge, held.start, "left");  // a tap
    },
    cancel(event) {
      if (finger && event.pointerId === finger.id) end();
    },
  };
}

async function showTooltip(description, point, event) {
  const gauge = gaugeAt(description, point);
  if (!gauge) return hideTooltip();
  const tooltip = await askPoint(description, gauge, point);
  if (!tooltip || tooltip.form === "none") return hideTooltip();
  showTooltipText(tooltip.text, event.clientX, event.clientY);
}

let tooltipTimer = null;

// The tooltip beside the pointer at (x, y), hidden after `forMs` if given.
function showTooltipText(text, x, y, forMs) {
  const box = document.getElementById("tooltip");
  box.textContent = text;
  box.style.left = `${x + 14}px`;
  box.style.top = `${y + 16}px`;
  box.hidden = false;
  clearTimeout(tooltipTimer);
  if (forMs) tooltipTimer = setTimeout(hideTooltip, forMs);
}

function hideTooltip() {
  document.getElementById("tooltip").hidden = true;
}

// --- Sound --------------------------------------------------------------------------

// Each page plays the sounds of the clicks made on it. The rest (those no
// click started, and those of other pages' clicks) the panel's speaker
// plays, the one page that claimed it last; while no page is the speaker,
// every page plays those no click started.
function makePageId() {
  const bytes = crypto.getRandomValues(new Uint8Array(8));
  return Array.from(bytes, (b) => b.toString(16).padStart(2, "0")).join("");
}

// Browsers let a page play only once the user has acted on it.
function startAudio() {
  if (!live.audio) live.audio = new AudioContext();
  if (live.audio.state === "suspended") live.audio.resume();
}

function playsHere(event) {
  if (event.page === live.pageId || live.speaker === live.pageId) return true;
  return live.speaker === null && event.page === undefined;
}

function playSound(id) {
  if (!document.getElementById("sound").checked || !live.audio) return;
  // A sound that could not be had (the server away a moment) is asked for
  // again the next time, not kept as failed.
  if (!live.sounds.has(id)) {
    const loading = fetch(`/api/sound?id=${id}`)
      .then((response) => {
        if (!response.ok) throw new Error(`the server answered ${response.status}`);
        return response.arrayBuffer();
      })
      .then((bytes) => live.audio.decodeAudioData(bytes));
    loading.catch(() => live.sounds.delete(id));
    live.sounds.set(id, loading);
  }
  live.sounds.get(id).then((buffer) => {
    const source = live.audio.createBufferSource();
    source.buffer = buffer;
    source.connect(live.audio.destination);
    source.start();
    live.played.set(id, (live.played.get(id) || 0) + 1);
  }).catch((e) => logLine("panel", `sound ${id}: ${e.message}`));
}

// The server's word on which page is the speaker (null: none).
function showSpeaker(page) {
  live.speaker = page;
  document.getElementById("speaker").checked = page === live.pageId;
}

function claimSpeaker(speaker) {
  return api("/api/speaker", {page: live.pageId, speaker})
    .then((answer) => showSpeaker(answer.speaker))
    .catch((e) => logLine("panel", e.message));
}

function buildSpeaker() {
  const box = document.getElementById("speaker");
  box.addEventListener("change", () => {
    startAudio();
    claimSpeaker(box.checked);
  });
  // A page that goes lets the speaker go with it.
  window.addEventListener("pagehide", () => {
    if (live.speaker !== live.pageId) return;
    fetch("/api/speaker", {method: "POST", keepalive: true, headers: {"Content-Type": "application/json"},
                           body: JSON.stringify({page: live.pageId, speaker: false})});
  });
}

// The state after a reconnection: a server started anew knows no speaker,
// and this page, still ticked, claims it again.
function showSpeakerState(state) {
  const ticked = document.getElementById("speaker").checked;
  if (state.speaker === null && ticked && live.speaker === live.pageId) return claimSpeaker(true);
  showSpeaker(state.speaker);
}

// --- Events -------------------------------------------------------------------------

// A window an edit has just added may be told of before the page has its
// description.
function windowTitle(index) {
  return live.panel.windows[index]?.title ?? `window ${index}`;
}

// The line's words for an event, and its class: the filter's "clicks"
// shows the lines of class "by-click", "sounds" those of class "sound".
function eventLine(event) {
  if (event.kind === "key") {
    const name = event.name ? ` (${event.name})` : "";
    return [event.click ? "key by-click" : "key", `key ${event.event} ${event.value}${name}`];
  }
  if (event.kind === "click") {
    return ["panel by-click",
            `click ${event.button} on ${event.gauge} (${windowTitle(event.window)}) at ${event.at.join(", ")}`];
  }
  if (event.kind === "window") return ["window", `window ${event.window}`];
  if (event.kind === "sound") return ["sound", `sound ${event.sound}`];
  if (event.kind === "windows")
    return ["panel", `open: ${event.open.map(windowTitle).join(", ")}`];
  if (event.kind === "preset") return ["panel", `preset ${event.name}`];
  if (event.kind === "speaker") {
    const who = event.page === null ? "none" : event.page === live.pageId ? "this page" : "another page";
    return ["panel", `speaker: ${who}`];
  }
  return ["panel", event.text];
}

// An entry of the server's log, on a line of its own or, come again with
// a higher count (the event came that many times, the last at `time`), on
// the line it has.
function showEvent(event) {
  const [kind, text] = eventLine(event);
  const count = event.count > 1 ? ` \u00d7${event.count}` : "";
  logLine(kind, `${event.time.toFixed(2)} s ${text}${count}`, event.entry);
  if (event.kind === "sound" && playsHere(event)) playSound(event.sound);
  else if (event.kind === "speaker") showSpeaker(event.page);
  else if (event.kind === "windows") showOpenWindows(event.open);
}

function buildEventFilter() {
  const filter = document.getElementById("event-filter");
  const show = () => { document.getElementById("events").dataset.show = filter.value; };
  filter.addEventListener("change", show);
  show();
}

// --- Controls -----------------------------------------------------------------------

// One request in flight per control; the latest value waits for it.
function tokenSender() {
  let busy = false;
  let pending = null;
  const send = async () => {
    if (busy || !pending) return;
    busy = true;
    const tokens = pending;
    pending = null;
    try { await api("/api/tokens", {tokens}); } catch (e) { logLine("panel", e.message); }
    busy = false;
    send();
  };
  return (tokens) => { pending = tokens; send(); };
}

function buildControls() {
  const box = document.getElementById("controls");
  for (const control of live.panel.controls) {
    const row = document.createElement("div");
    row.className = "control";
    row.innerHTML = `<span class="name">${control.label} <span class="unit">(${control.unit})</span></span>`;
    row.firstChild.id = `control-name-${control.name}`;
    const range = document.createElement("input");
    range.type = "range";
    const number = document.createElement("input");
    number.type = "number";
    for (const input of [range, number]) {
      Object.assign(input, {min: control.min, max: control.max, step: control.step});
      input.dataset.control = control.name;
      input.setAttribute("aria-labelledby", row.firstChild.id);  // "Airspeed (knots)"
    }
    range.id = `control-${control.name}`;
    const send = tokenSender();
    const set = (value) => {
      range.value = number.value = value;
      const tokens = {};
      for (const token of control.tokens) tokens[token] = value * control.factor + control.offset;
      send(tokens);
    };
    range.addEventListener("input", () => set(Number(range.value)));
    number.addEventListener("change", () => {
      const value = Number(number.value);
      if (Number.isFinite(value)) set(Math.min(control.max, Math.max(control.min, value)));
    });
    control.inputs = [range, number];
    row.append(range, number);
    box.append(row);
  }
}

function showControls(state) {
  for (const control of live.panel.controls) {
    const token = state.tokens[control.tokens[0]];
    const value = (token - control.offset) / control.factor;
    const shown = Math.round(value / control.step) * control.step;
    for (const input of control.inputs) input.value = Number(shown.toFixed(3));
  }
}

function showState(state) {
  if (live.kiosk) return keepKioskOpen(state);
  showControls(state);
  document.getElementById("night").checked = state.night;
  for (const name of ["areas", "names", "tooltips"])
    document.getElementById(`overlay-${name}`).checked = state.overlays[name];
  showOpenWindows(state.open);
  showSpeakerState(state);
}

function buildPresets() {
  const box = document.getElementById("presets");
  if (live.panel.presets.length === 0) box.textContent = "none (serve --presets DIR)";
  for (const name of live.panel.presets) {
    const button = document.createElement("button");
    button.textContent = name.replaceAll("_", " ");
    button.setAttribute("aria-label", `Preset ${button.textContent}`);
    button.dataset.preset = name;
    button.addEventListener("click", async () => {
      try { showState(await api("/api/preset", {name})); } catch (e) { logLine("panel", e.message); }
    });
    box.append(button);
  }
}

function buildWindowList() {
  const box = document.getElementById("window-list");
  box.replaceChildren();
  for (const w of live.panel.windows) {
    if (w.kind !== "window") continue;
    const button = document.createElement("button");
    button.textContent = w.title;
    button.setAttribute("aria-label", `Window ${w.title}`);
    button.setAttribute("aria-pressed", "false");
    button.dataset.window = w.index;
    button.addEventListener("click", () => setWindowOpen(w.index, !live.open.has(w.index)));
    // the window's own page, for a screen of its own
    const page = document.createElement("a");
    page.href = `/?window=${w.index}`;
    page.target = "_blank";
    page.className = "window-page";
    page.textContent = "\u29c9";
    page.title = `${w.title} on a page of its own`;
    box.append(button, page);
  }
}

function buildView() {
  const send = () => api("/api/view", {
    night: document.getElementById("night").checked,
    overlays: Object.fromEntries(["areas", "names", "tooltips"].map(
      (name) => [name, document.getElementById(`overlay-${name}`).checked])),
  }).catch((e) => logLine("panel", e.message));
  for (const id of ["night", "overlay-areas", "overlay-names", "overlay-tooltips"])
    document.getElementById(id).addEventListener("change", send);
}

async function showStats() {
  try {
    const stats = await api("/api/stats");
    document.getElementById("stats").textContent =
      `${stats.updates} updates in ${stats.seconds.toFixed(0)} s, ${stats.frames} frames`;
  } catch (_) { /* shown again at the next */ }
}

// --- FlightGear --------------------------------------------------------------------

const flightgearEveryMs = 500;

function badgeText(link) {
  const since = link.seconds_since_packet === null ? "" :
    ` (${link.seconds_since_packet.toFixed(1)} s since the last packet)`;
  if (link.state === "live") return `FlightGear: live${since}`;
  if (link.state === "lost") return `FlightGear: lost${since}`;
  return "waiting for FlightGear";
}

function showCounts(link) {
  const rows = [["taken", link.taken],
                ...Object.entries(link.dropped).map(([reason, count]) => [`dropped, ${reason.replaceAll("_", " ")}`, count]),
                ["fields left out (NaN)", link.nan_fields],
                ["lines sent", link.lines_sent], ["lines not sent", link.send_failures]];
  const table = document.getElementById("flightgear-counts");
  table.replaceChildren(...rows.map(([name, count]) => {
    const row = document.createElement("tr");
    row.dataset.count = name;
    for (const text of [name, String(count)]) {
      const cell = document.createElement("td");
      cell.textContent = text;
      row.append(cell);
    }
    return row;
  }));
  document.getElementById("flightgear-problem").textContent =
    link.last_problem ? `last dropped: ${link.last_problem}` : "";
}

// While the stream drives the flight state the controls show its values
// and cannot be moved; the server refuses them then as well.
function driveControls(byFlightGear) {
  document.getElementById("controls-note").hidden = !byFlightGear;
  for (const control of live.panel.controls)
    for (const input of control.inputs) input.disabled = byFlightGear;
}

async function watchFlightGear() {
  const badge = document.getElementById("flightgear-badge");
  try {
    const link = await api("/api/flightgear");
    driveControls(link.state === "live");
    badge.dataset.state = link.state;
    badge.textContent = badgeText(link);
    showCounts(link);
    if (link.state === "live") showControls(await api("/api/state"));
  } catch (e) {
    badge.dataset.state = "lost";
    badge.textContent = "the panel's server is away";
  }
  setTimeout(watchFlightGear, flightgearEveryMs);
}

// Under `gaugehost edit` the page is also the panel's editor (editor.js,
// the editor's own file), which lends itself what it needs of the page.
async function startEditing() {
  const link = document.createElement("link");
  link.rel = "stylesheet";
  link.href = "/editor.css";
  document.head.append(link);
  const {startEditor} = await import("/editor.js");
  await startEditor({live, api, adoptPanel, showOpenWindows, setWindowOpen});
}

async function start() {
  live.panel = await api("/api/panel");
  const kiosk = new URLSearchParams(location.search).get("window");
  if (kiosk !== null) return startKiosk(kiosk);
  document.getElementById("panel-path").textContent = live.panel.panel;
  buildControls();
  buildPresets();
  buildWindowList();
  document.getElementById("reopen-main").addEventListener("click",
    () => setWindowOpen(mainWindowIndex(), true));
  buildView();
  buildEventFilter();
  buildSpeaker();
  showState(await api("/api/state"));
  if (live.panel.editing) await startEditing();
  connect();
  setInterval(showStats, 1000);
  if (live.panel.flightgear) {
    document.getElementById("flightgear-badge").hidden = false;
    document.getElementById("flightgear").hidden = false;
    await watchFlightGear();
  }
  document.body.dataset.ready = "true";
}

start().catch((e) => {
  logLine("panel", e.message);
  if (new URLSearchParams(location.search).has("window")) kioskFailed(e);
});
