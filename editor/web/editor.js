// The live panel's edit mode, for a panel designer: the gauges of each
// window selected, moved and sized on the window itself, gauges dropped
// from the catalogue's palette, the selected gauge's place and parameter
// string in an inspector, windows added and set, undo and redo, and the
// save with its diff. The edit state is the server's: every change is an
// edit sent to it, and every page shows the state the server answers
// (another page's edits too, told over the socket). Places are in window
// pixels (size_mm units); a window's canvas may be drawn at any size.

const snapWithin = 6;            // window pixels: an edge this near a line snaps to it
const handleCssPx = 9;           // a resize handle's side on the screen
const parameterCheckMs = 250;    // typing pauses this long before the string is checked
const alignments = [
  ["left", "Align left edges"], ["centre", "Align centres across"], ["right", "Align right edges"],
  ["top", "Align top edges"], ["middle", "Align centres up and down"], ["bottom", "Align bottom edges"],
];
const handles = ["nw", "n", "ne", "e", "se", "s", "sw", "w"];

const ed = {
  host: null,            // what the live panel's page lends: {live, api, adoptPanel, showOpenWindows, setWindowOpen}
  state: null,           // GET /api/edit's answer, as last heard
  editing: true,         // false: flying, clicks go to the gauges
  selection: {window: null, keys: new Set()},  // the window's index, gauge keys lower-cased
  current: null,         // the section shown in the windows' panel
  overlays: new Map(),   // window canvas -> {canvas, overlay, index}
  gesture: null,         // the drag in progress (on a window or from the palette)
  sending: Promise.resolve(),
  refreshing: null,
  refreshWanted: false,
  palette: [],
};

const live = () => ed.host.live;

function element(tag, properties = {}, ...children) {
  const made = document.createElement(tag);
  for (const [name, value] of Object.entries(properties)) {
    if (name === "label") made.setAttribute("aria-label", value);
    else if (name in made && name !== "list") made[name] = value;
    else made.setAttribute(name, value);
  }
  made.append(...children);
  return made;
}

function status(text, kind = "note") {
  const line = document.getElementById("edit-status");
  line.textContent = text;
  line.title = text;
  line.dataset.kind = kind;
}

// --- The edit state ------------------------------------------------------------------

// The edits sent one request at a time, in the order made; the answer's
// state shown once the live panel's description matches it. `made`, if
// given, is told what the edits made before that (so that what it selects
// is there when the state is shown).
function send(edits, made = () => {}) {
  const sent = ed.sending.then(async () => {
    try {
      const answer = await ed.host.api("/api/edit", {edits});
      made(answer.made);
    } catch (e) {
      status(e.message, "error");  // what a refused gesture moved is drawn back by the refresh
    }
    await refresh();
  });
  ed.sending = sent;
  return sent;
}

function post(path) {
  const sent = ed.sending.then(async () => {
    try {
      await ed.host.api(path, {});
    } catch (e) {
      status(e.message, "error");
    }
    await refresh();
  });
  ed.sending = sent;
  return sent;
}

// Fetches the panel's description, the edit state and the open windows
// again, once more if asked again meanwhile.
function refresh() {
  ed.refreshWanted = true;
  if (!ed.refreshing) {
    ed.refreshing = (async () => {
      try {
        while (ed.refreshWanted) {
          ed.refreshWanted = false;
          const [panel, state, shown] = await Promise.all(
            ["/api/panel", "/api/edit", "/api/state"].map((path) => ed.host.api(path)));
          adopt(panel, state, shown.open);
        }
      } catch (e) {
        status(e.message, "error");
      } finally {
        ed.refreshing = null;
      }
    })();
  }
  return ed.refreshing;
}

// `open`: the windows open now (a window added may have opened itself).
function adopt(panel, state, open) {
  if (ed.state && state.revision < ed.state.revision) return;  // a look begun before the newest
  ed.host.adoptPanel(panel);
  ed.host.showOpenWindows(open);
  ed.state = state;
  const {window, keys} = ed.selection;
  const kept = new Set(gaugesOf(window).map((g) => g.id));
  ed.selection.keys = new Set([...keys].filter((k) => kept.has(k)));
  if (!state.windows.some((w) => w.section === ed.current)) ed.current = state.windows[0]?.section ?? null;
  attachOverlays();
  showState();
  document.body.dataset.editRevision = String(state.revision);
}

// The socket's word that the edit state changed (this page's edit, or
// another page's).
function editHeard(message) {
  if (!ed.state || message.revision !== ed.state.revision) refresh();
}

// The edit state's window for /api/panel's window `index`.
function editWindow(index) {
  return ed.state?.windows.find((w) => w.window === index) ?? null;
}

// The gauges of the window that can be edited on it, in drawing order:
// those the live panel draws at the place it resolved, and those of other
// modules whose line gives a whole place.
function gaugesOf(index) {
  const section = editWindow(index);
  const description = live().panel.windows[index];
  if (!section || !description) return [];
  const drawn = new Map(description.gauges.filter((g) => g.key).map((g) => [g.key.toLowerCase(), g]));
  const gauges = [];
  for (const line of section.gauges) {
    const id = line.key.toLowerCase();
    const shown = drawn.get(id);
    if (shown) gauges.push({...line, id, name: shown.name, x: shown.x, y: shown.y, w: shown.w, h: shown.h});
    else if (line.w !== null && line.h !== null) gauges.push({...line, id, name: `${line.module}!${line.gauge}`});
  }
  return gauges;
}

function selectedGauges() {
  const {window, keys} = ed.selection;
  return gaugesOf(window).filter((g) => keys.has(g.id));
}

function select(index, ids, adding = false) {
  if (ed.selection.window !== index || !adding) ed.selection = {window: index, keys: new Set()};
  for (const id of ids) ed.selection.keys.add(id);
  const section = editWindow(index);
  if (section) ed.current = section.section;
  showState();
}

function toggleSelected(index, id) {
  if (ed.selection.window !== index) ed.selection = {window: index, keys: new Set()};
  const {keys} = ed.selection;
  if (keys.has(id)) keys.delete(id); else keys.add(id);
  showState();
}

// --- Overlays on the windows ----------------------------------------------------------

// Each window's canvas gets a canvas of its own over it that takes the
// pointer while editing and draws the outlines, handles, guides and the
// rubber band at the screen's own pixels.
function attachOverlays() {
  for (const canvas of document.querySelectorAll("canvas.panel-window")) {
    if (ed.overlays.has(canvas) || !canvas.parentElement) continue;
    const index = Number(canvas.dataset.window);
    const overlay = element("canvas", {className: "edit-overlay", label: "Gauges of the window, for editing"});
    overlay.dataset.window = index;
    canvas.after(overlay);
    const record = {canvas, overlay, index};
    ed.overlays.set(canvas, record);
    new ResizeObserver(() => fitOverlay(record)).observe(canvas);
    attachEditPointer(record);
    fitOverlay(record);
  }
  for (const [canvas, record] of ed.overlays) {
    if (canvas.isConnected) continue;
    record.overlay.remove();
    ed.overlays.delete(canvas);
  }
  drawAll();
}

function fitOverlay(record) {
  const {canvas, overlay} = record;
  const {width, height} = canvas.getBoundingClientRect();  // CSS pixels, not rounded
  overlay.hidden = canvas.hidden || width === 0;
  Object.assign(overlay.style, {left: `${canvas.offsetLeft}px`, top: `${canvas.offsetTop}px`,
                                width: `${width}px`, height: `${height}px`});
  const ratio = window.devicePixelRatio || 1;
  overlay.width = Math.max(1, Math.round(width * ratio));
  overlay.height = Math.max(1, Math.round(height * ratio));
  draw(record);
}

function drawAll() {
  for (const record of ed.overlays.values()) fitOverlay(record);
}

function windowSize(index) {
  const {width, height} = live().panel.windows[index] ?? {width: 1, height: 1};
  return {width, height};
}

// The window pixel under a point of the screen, and how many window
// pixels one CSS pixel is there.
function windowPoint(record, clientX, clientY) {
  const box = record.overlay.getBoundingClientRect();
  const {width, height} = windowSize(record.index);
  return {x: ((clientX - box.left) * width) / box.width, y: ((clientY - box.top) * height) / box.height,
          perCss: width / box.width};
}

function draw(record) {
  const {overlay, index} = record;
  const context = overlay.getContext("2d");
  context.setTransform(1, 0, 0, 1, 0, 0);
  context.clearRect(0, 0, overlay.width, overlay.height);
  if (!ed.editing || overlay.hidden || !ed.state) return;
  const {width} = windowSize(index);
  const scale = overlay.width / width;          // overlay pixels per window pixel
  const px = window.devicePixelRatio || 1;      // overlay pixels per CSS pixel
  const box = (b) => [b.x * scale, b.y * scale, b.w * scale, b.h * scale];
  const gesture = ed.gesture && ed.gesture.window === index ? ed.gesture : null;
  const moved = gesture?.boxes ?? new Map();
  const selected = ed.selection.window === index ? ed.selection.keys : new Set();
  context.lineWidth = px;
  for (const gauge of gaugesOf(index)) {
    if (selected.has(gauge.id)) continue;
    context.setLineDash(gauge.ours ? [] : [4 * px, 3 * px]);
    context.strokeStyle = "rgba(140, 200, 255, 0.55)";
    context.strokeRect(...box(gauge));
  }
  context.setLineDash([]);
  const shownSelected = gaugesOf(index).filter((g) => selected.has(g.id)).map((g) => moved.get(g.id) ?? g);
  for (const gauge of shownSelected) {
    context.strokeStyle = "#ffb020";
    context.lineWidth = 2 * px;
    context.strokeRect(...box(gauge));
  }
  if (shownSelected.length === 1) {
    context.fillStyle = "#ffb020";
    const side = handleCssPx * px;
    for (const name of handles) {
      const at = handlePoint(shownSelected[0], name);
      context.fillRect(at.x * scale - side / 2, at.y * scale - side / 2, side, side);
    }
  }
  if (gesture?.dropping) {
    context.strokeStyle = "#6fd36f";
    context.lineWidth = 2 * px;
    context.setLineDash([6 * px, 4 * px]);
    context.strokeRect(...box(gesture.dropping));
    context.setLineDash([]);
  }
  if (gesture?.band) {
    const b = normalised(gesture.band);
    context.fillStyle = "rgba(255, 176, 32, 0.12)";
    context.fillRect(...box(b));
    context.strokeStyle = "#ffb020";
    context.lineWidth = px;
    context.strokeRect(...box(b));
  }
  context.strokeStyle = "#ff40ff";
  context.lineWidth = px;
  for (const guide of gesture?.guides ?? []) {
    context.beginPath();
    if (guide.x !== undefined) {
      context.moveTo(guide.x * scale, 0);
      context.lineTo(guide.x * scale, overlay.height);
    } else {
      context.moveTo(0, guide.y * scale);
      context.lineTo(overlay.width, guide.y * scale);
    }
    context.stroke();
  }
}

function handlePoint(b, name) {
  const x = name.includes("w") ? b.x : name.includes("e") ? b.x + b.w : b.x + b.w / 2;
  const y = name.includes("n") ? b.y : name.includes("s") ? b.y + b.h : b.y + b.h / 2;
  return {x, y};
}

function normalised(band) {
  return {x: Math.min(band.x0, band.x1), y: Math.min(band.y0, band.y1),
          w: Math.abs(band.x1 - band.x0), h: Math.abs(band.y1 - band.y0)};
}

function inside(point, b) {
  return point.x >= b.x && point.x < b.x + b.w && point.y >= b.y && point.y < b.y + b.h;
}

function overlapping(a, b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// --- Snapping ----------------------------------------------------------------------------

// The lines an edge or a centre snaps to: the window's edges and centre,
// and each other gauge's.
function snapLines(index, moving) {
  const {width, height} = windowSize(index);
  const xs = [0, width / 2, width];
  const ys = [0, height / 2, height];
  for (const g of gaugesOf(index)) {
    if (moving.has(g.id)) continue;
    xs.push(g.x, g.x + g.w / 2, g.x + g.w);
    ys.push(g.y, g.y + g.h / 2, g.y + g.h);
  }
  return {xs, ys};
}

// The shift that brings the nearest of `edges` onto one of `lines`, within
// the snapping distance, and the line; 0 and none when none is that near.
function nearestSnap(edges, lines) {
  let best = null;
  for (const edge of edges)
    for (const line of lines)
      if (Math.abs(line - edge) <= snapWithin && (!best || Math.abs(line - edge) < Math.abs(best.shift)))
        best = {shift: line - edge, line};
  return best ?? {shift: 0, line: null};
}

// A box moved by (dx, dy), snapped by its edges and centre, kept in the
// window where it fits; its guides shown where it snapped.
function snapMove(index, b, dx, dy, moving, free) {
  const {width, height} = windowSize(index);
  let x = b.x + dx;
  let y = b.y + dy;
  const guides = [];
  if (!free) {
    const {xs, ys} = snapLines(index, moving);
    const sx = nearestSnap([x, x + b.w / 2, x + b.w], xs);
    const sy = nearestSnap([y, y + b.h / 2, y + b.h], ys);
    x += sx.shift;
    y += sy.shift;
    if (sx.line !== null) guides.push({x: sx.line});
    if (sy.line !== null) guides.push({y: sy.line});
  }
  x = Math.round(Math.max(0, Math.min(x, width - b.w)));
  y = Math.round(Math.max(0, Math.min(y, height - b.h)));
  return {dx: x - b.x, dy: y - b.y, guides};
}

function boundsOf(boxes) {
  const x = Math.min(...boxes.map((b) => b.x));
  const y = Math.min(...boxes.map((b) => b.y));
  return {x, y, w: Math.max(...boxes.map((b) => b.x + b.w)) - x, h: Math.max(...boxes.map((b) => b.y + b.h)) - y};
}

// The box a handle dragged by (dx, dy) makes of `b`: the edges the handle
// holds follow the pointer and snap (unless `free`); the gauge keeps its
// aspect unless `stretch`, the handle's opposite side (or the middle of
// the sides the handle does not hold) staying put.
function resizedBox(index, b, handle, dx, dy, {stretch, free}) {
  const {xs, ys} = snapLines(index, new Set([b.id]));
  let left = b.x, right = b.x + b.w, top = b.y, bottom = b.y + b.h;
  const guides = [];
  const snapped = (value, lines, axis) => {
    if (free) return value;
    const s = nearestSnap([value], lines);
    if (s.line !== null) guides.push({[axis]: s.line});
    return value + s.shift;
  };
  if (handle.includes("w")) left = snapped(left + dx, xs, "x");
  if (handle.includes("e")) right = snapped(right + dx, xs, "x");
  if (handle.includes("n")) top = snapped(top + dy, ys, "y");
  if (handle.includes("s")) bottom = snapped(bottom + dy, ys, "y");
  let w = Math.max(1, right - left);
  let h = Math.max(1, bottom - top);
  if (!stretch) {
    const aspect = b.w / b.h;
    const horizontal = handle.includes("e") || handle.includes("w");
    const vertical = handle.includes("n") || handle.includes("s");
    if (horizontal && (!vertical || w / b.w >= h / b.h)) h = w / aspect; else w = h * aspect;
    guides.length = 0;  // an edge that followed the other's change is off its line
  }
  const x = handle.includes("w") ? b.x + b.w - w : handle.includes("e") ? b.x : b.x + (b.w - w) / 2;
  const y = handle.includes("n") ? b.y + b.h - h : handle.includes("s") ? b.y : b.y + (b.h - h) / 2;
  return {box: {x: Math.round(x), y: Math.round(y), w: Math.max(1, Math.round(w)), h: Math.max(1, Math.round(h))},
          guides};
}

// --- The pointer on a window ----------------------------------------------------------

function handleAt(record, point) {
  const selected = ed.selection.window === record.index ? selectedGauges() : [];
  if (selected.length !== 1) return null;
  const reach = (handleCssPx / 2 + 2) * point.perCss;
  for (const name of handles) {
    const at = handlePoint(selected[0], name);
    if (Math.abs(point.x - at.x) <= reach && Math.abs(point.y - at.y) <= reach) return {name, gauge: selected[0]};
  }
  return null;
}

function gaugeUnder(index, point) {
  const gauges = gaugesOf(index);
  for (let i = gauges.length - 1; i >= 0; --i) if (inside(point, gauges[i])) return gauges[i];
  return null;
}

const cursors = {nw: "nwse-resize", se: "nwse-resize", ne: "nesw-resize", sw: "nesw-resize",
                 n: "ns-resize", s: "ns-resize", e: "ew-resize", w: "ew-resize"};

// A press on a handle resizes the selected gauge; on a gauge it selects
// it (Shift or Ctrl: adds it, or takes it out) and moves the selection;
// elsewhere it draws a rubber band. The drop sends one edit of them all.
function attachEditPointer(record) {
  const {overlay, index} = record;
  overlay.addEventListener("pointerdown", (event) => {
    if (!ed.editing || ed.gesture || (event.pointerType === "mouse" && event.button !== 0)) return;
    event.preventDefault();
    document.activeElement?.blur?.();  // a field being typed in takes its value, and the keys come here
    const point = windowPoint(record, event.clientX, event.clientY);
    const adding = event.shiftKey || event.ctrlKey || event.metaKey;
    const start = {id: event.pointerId, window: index, x: point.x, y: point.y, guides: []};
    const handle = handleAt(record, point);
    const gauge = gaugeUnder(index, point);
    if (handle) {
      ed.gesture = {...start, kind: "resize", handle: handle.name, gauge: handle.gauge, boxes: new Map()};
    } else if (gauge) {
      const wasSelected = ed.selection.window === index && ed.selection.keys.has(gauge.id);
      if (adding) toggleSelected(index, gauge.id);
      else if (!wasSelected) select(index, [gauge.id]);
      const origins = new Map(selectedGauges().map((g) => [g.id, g]));
      ed.gesture = {...start, kind: "move", origins, boxes: new Map(), clickedOnly: wasSelected && !adding ? gauge.id : null};
      if (!origins.has(gauge.id)) ed.gesture = null;  // Shift-click took it out: nothing to move
    } else {
      if (!adding) select(index, []);
      ed.gesture = {...start, kind: "band", adding, band: {x0: point.x, y0: point.y, x1: point.x, y1: point.y}};
    }
    if (ed.gesture) overlay.setPointerCapture(event.pointerId);
    draw(record);
  });
  overlay.addEventListener("pointermove", (event) => {
    const gesture = ed.gesture;
    const point = windowPoint(record, event.clientX, event.clientY);
    if (!gesture || gesture.window !== index || gesture.id !== event.pointerId) {
      if (ed.editing && !gesture) {
        const handle = handleAt(record, point);
        overlay.style.cursor = handle ? cursors[handle.name] : gaugeUnder(index, point) ? "move" : "crosshair";
      }
      return;
    }
    follow(gesture, point, event);
    draw(record);
  });
  overlay.addEventListener("pointerup", (event) => {
    const gesture = ed.gesture;
    if (!gesture || gesture.window !== index || gesture.id !== event.pointerId) return;
    follow(gesture, windowPoint(record, event.clientX, event.clientY), event);
    ed.gesture = null;
    finish(gesture);
    draw(record);
  });
  overlay.addEventListener("pointercancel", (event) => {
    if (!ed.gesture || ed.gesture.id !== event.pointerId) return;
    ed.gesture = null;
    draw(record);
  });
  overlay.addEventListener("contextmenu", (event) => { if (ed.editing) event.preventDefault(); });
}

function follow(gesture, point, event) {
  const dx = point.x - gesture.x;
  const dy = point.y - gesture.y;
  if (gesture.kind === "band") {
    Object.assign(gesture.band, {x1: point.x, y1: point.y});
  } else if (gesture.kind === "move") {
    const origins = [...gesture.origins.values()];
    const moving = new Set(gesture.origins.keys());
    const snapped = snapMove(gesture.window, boundsOf(origins), dx, dy, moving, event.altKey);
    gesture.guides = snapped.guides;
    gesture.moved = gesture.moved || Math.abs(dx) / point.perCss > 2 || Math.abs(dy) / point.perCss > 2;
    gesture.boxes = new Map(origins.map((g) => [g.id, {...g, x: g.x + snapped.dx, y: g.y + snapped.dy}]));
  } else if (gesture.kind === "resize") {
    const sized = resizedBox(gesture.window, gesture.gauge, gesture.handle, dx, dy,
                             {stretch: event.shiftKey, free: event.altKey});
    gesture.guides = sized.guides;
    gesture.boxes = new Map([[gesture.gauge.id, {...gesture.gauge, ...sized.box}]]);
  }
}

function finish(gesture) {
  const section = editWindow(gesture.window)?.section;
  if (gesture.kind === "band") {
    const band = normalised(gesture.band);
    const caught = gaugesOf(gesture.window).filter((g) => overlapping(band, g)).map((g) => g.id);
    select(gesture.window, caught, gesture.adding);
    return;
  }
  if (gesture.kind === "move" && !gesture.moved) {
    // a click on one of several selected picks it alone
    if (gesture.clickedOnly) select(gesture.window, [gesture.clickedOnly]);
    return;
  }
  const edits = [];
  for (const [id, b] of gesture.boxes) {
    const was = gaugesOf(gesture.window).find((g) => g.id === id);
    if (!was || (was.x === b.x && was.y === b.y && was.w === b.w && was.h === b.h)) continue;
    const edit = {op: "place", section, key: was.key, x: b.x, y: b.y};
    if (gesture.kind === "resize") Object.assign(edit, {w: b.w, h: b.h});
    edits.push(edit);
  }
  if (edits.length === 0 || !section) return;
  // the outlines stay where dropped until the state that has them comes
  ed.gesture = {window: gesture.window, boxes: gesture.boxes, guides: [], pending: true};
  send(edits).finally(() => {
    if (ed.gesture?.pending) ed.gesture = null;
    drawAll();
  });
}

// --- Keys and buttons --------------------------------------------------------------------

function typing(target) {
  return target.closest("input, textarea, select, dialog[open]") !== null;
}

function nudge(dx, dy) {
  const gauges = selectedGauges();
  if (gauges.length === 0) return;
  const section = editWindow(ed.selection.window).section;
  const {width, height} = windowSize(ed.selection.window);
  const b = boundsOf(gauges);
  const sx = Math.max(-b.x, Math.min(dx, width - b.x - b.w));
  const sy = Math.max(-b.y, Math.min(dy, height - b.y - b.h));
  if (sx === 0 && sy === 0) return;
  send(gauges.map((g) => ({op: "place", section, key: g.key, x: g.x + sx, y: g.y + sy})));
}

function deleteSelected() {
  const gauges = selectedGauges();
  if (gauges.length === 0) return;
  const section = editWindow(ed.selection.window).section;
  send(gauges.map((g) => ({op: "delete", section, key: g.key})));
}

function align(how) {
  const gauges = selectedGauges();
  if (gauges.length < 2) return;
  const section = editWindow(ed.selection.window).section;
  const b = boundsOf(gauges);
  const place = {
    left: () => ({x: b.x}), right: (g) => ({x: b.x + b.w - g.w}),
    centre: (g) => ({x: Math.round(b.x + (b.w - g.w) / 2)}),
    top: () => ({y: b.y}), bottom: (g) => ({y: b.y + b.h - g.h}),
    middle: (g) => ({y: Math.round(b.y + (b.h - g.h) / 2)}),
  }[how];
  const edits = gauges.map((g) => ({op: "place", section, key: g.key, x: g.x, y: g.y, ...place(g)}))
    .filter((e, i) => e.x !== gauges[i].x || e.y !== gauges[i].y);
  if (edits.length > 0) send(edits);
}

function onKey(event) {
  if (!ed.editing) return;
  const ctrl = event.ctrlKey || event.metaKey;
  const key = event.key.toLowerCase();
  if (ctrl && (key === "z" || key === "y")) {
    if (typing(event.target)) return;  // the field's own undo
    event.preventDefault();
    post(key === "y" || event.shiftKey ? "/api/edit/redo" : "/api/edit/undo");
    return;
  }
  if (typing(event.target) || ctrl || event.altKey) return;
  const step = event.shiftKey ? 10 : 1;
  const arrows = {arrowleft: [-step, 0], arrowright: [step, 0], arrowup: [0, -step], arrowdown: [0, step]};
  if (arrows[key] && ed.selection.keys.size > 0) {
    event.preventDefault();
    nudge(...arrows[key]);
  } else if ((key === "delete" || key === "backspace") && ed.selection.keys.size > 0) {
    event.preventDefault();
    deleteSelected();
  } else if (key === "escape") {
    select(ed.selection.window, []);
  }
}

// --- The palette ---------------------------------------------------------------------------

function buildPalette(box) {
  const filter = element("input", {type: "search", id: "palette-filter", placeholder: "Filter gauges",
                                   label: "Filter the gauges"});
  const list = element("ul", {id: "palette", label: "Gauges to drop on a window"});
  filter.addEventListener("input", () => {
    const words = filter.value.toLowerCase().split(/\s+/).filter(Boolean);
    for (const item of list.children)
      item.hidden = !words.every((w) => item.dataset.gauge.toLowerCase().includes(w));
  });
  box.append(filter, list);
  for (const gauge of ed.palette) {
    const picture = element("img", {src: gauge.picture, alt: "", draggable: false, loading: "lazy"});
    const item = element("li", {className: "palette-gauge", tabIndex: 0,
                                label: `${gauge.gauge}, ${gauge.w} by ${gauge.h}: drag onto a window, or Enter to add`},
                         picture,
                         element("span", {className: "palette-name"}, gauge.gauge),
                         element("span", {className: "palette-size"}, `${gauge.w}\u00d7${gauge.h}`));
    item.dataset.gauge = gauge.gauge;
    item.addEventListener("pointerdown", (event) => startPaletteDrag(event, item, gauge));
    item.addEventListener("keydown", (event) => {
      if (event.key === "Enter") { event.preventDefault(); addToCurrentWindow(gauge); }
    });
    list.append(item);
  }
}

// The keyboard's way: the gauge at the middle of the window shown in the
// windows' panel.
function addToCurrentWindow(gauge) {
  const section = ed.state.windows.find((w) => w.section === ed.current);
  if (!section || section.window === null) return status("add a window first", "error");
  const {width, height} = windowSize(section.window);
  addGauge(section.window, {x: Math.max(0, Math.round((width - gauge.w) / 2)),
                            y: Math.max(0, Math.round((height - gauge.h) / 2)), w: gauge.w, h: gauge.h}, gauge);
}

async function addGauge(index, b, gauge) {
  const section = editWindow(index)?.section;
  if (!section) return;
  await send([{op: "add", section, gauge: gauge.gauge, x: b.x, y: b.y, w: b.w, h: b.h}],
             ([key]) => select(index, [key.toLowerCase()]));
}

// The window whose overlay is topmost at the point (not one under a popup).
function overlayUnder(clientX, clientY) {
  const found = document.elementFromPoint(clientX, clientY);
  return [...ed.overlays.values()].find((r) => r.overlay === found) ?? null;
}

// A gauge drawn from the palette follows the pointer at the size it will
// have on the window under it, its drop place outlined and snapped there.
function startPaletteDrag(event, item, gauge) {
  if (!ed.editing || ed.gesture || (event.pointerType === "mouse" && event.button !== 0)) return;
  event.preventDefault();
  item.setPointerCapture(event.pointerId);
  const ghost = element("img", {src: gauge.picture, alt: "", className: "palette-ghost"});
  document.body.append(ghost);
  const gesture = {id: event.pointerId, kind: "palette", window: null, guides: [], dropping: null};
  ed.gesture = gesture;
  const place = (e) => {
    const record = overlayUnder(e.clientX, e.clientY);
    const was = gesture.window;
    gesture.window = record ? record.index : null;
    gesture.dropping = null;
    gesture.guides = [];
    let perCss = 1;
    if (record && editWindow(record.index)) {
      const point = windowPoint(record, e.clientX, e.clientY);
      perCss = point.perCss;
      const b = {x: point.x - gauge.w / 2, y: point.y - gauge.h / 2, w: gauge.w, h: gauge.h};
      const snapped = snapMove(record.index, b, 0, 0, new Set(), e.altKey);
      gesture.dropping = {...b, x: Math.round(b.x + snapped.dx), y: Math.round(b.y + snapped.dy)};
      gesture.guides = snapped.guides;
    }
    Object.assign(ghost.style, {width: `${gauge.w / perCss}px`, height: `${gauge.h / perCss}px`,
                                left: `${e.clientX - gauge.w / perCss / 2}px`, top: `${e.clientY - gauge.h / perCss / 2}px`});
    for (const r of ed.overlays.values()) if (r.index === was || r.index === gesture.window) draw(r);
  };
  const end = (e, drop) => {
    item.removeEventListener("pointermove", place);
    item.removeEventListener("pointerup", up);
    item.removeEventListener("pointercancel", cancel);
    ghost.remove();
    if (drop) place(e);
    ed.gesture = null;
    drawAll();
    if (drop && gesture.dropping) addGauge(gesture.window, gesture.dropping, gauge);
  };
  const up = (e) => end(e, true);
  const cancel = (e) => end(e, false);
  item.addEventListener("pointermove", place);
  item.addEventListener("pointerup", up);
  item.addEventListener("pointercancel", cancel);
  place(event);
}

// --- The inspector -------------------------------------------------------------------------

let parameterTimer = null;

function buildInspector(box) {
  const field = (name, label, type = "number") => {
    const input = element("input", {type, id: `inspect-${name}`, label});
    if (type === "number") Object.assign(input, {step: 1, min: 0});
    return element("label", {className: `inspect-${name}`}, `${label} `, input);
  };
  const key = element("output", {id: "inspect-key", label: "Key"});
  const name = element("output", {id: "inspect-name", label: "Gauge"});
  const parameters = element("input", {type: "text", id: "inspect-parameters", spellcheck: false,
                                       label: "Parameter string", autocomplete: "off"});
  // the keyboard's way to a gauge: the current window's, by key
  const choose = element("select", {id: "inspect-choose", label: "Gauge to select"});
  choose.addEventListener("change", () => {
    const index = ed.state.windows.find((w) => w.section === ed.current)?.window;
    if (index !== undefined && index !== null) select(index, choose.value ? [choose.value] : []);
  });
  box.append(
    choose,
    element("p", {id: "inspect-none"}, "Select a gauge on a window."),
    element("div", {id: "inspect-one", hidden: true},
            element("div", {className: "inspect-line"}, "Key ", key, " ", name),
            element("div", {className: "inspect-place"}, field("x", "X"), field("y", "Y"), field("w", "Width"),
                    field("h", "Height")),
            element("label", {className: "inspect-parameters"}, "Parameters ", parameters),
            element("ul", {id: "inspect-reads", label: "What the gauge reads"}),
            element("ul", {id: "inspect-warnings", label: "Warnings"})),
    element("div", {id: "inspect-many", hidden: true}));
  box.querySelectorAll("input[type=number]").forEach((input) => input.addEventListener("change", placeFromInspector));
  parameters.addEventListener("input", () => {
    clearTimeout(parameterTimer);
    parameterTimer = setTimeout(checkParameters, parameterCheckMs);
  });
  parameters.addEventListener("change", () => {
    const [gauge] = selectedGauges();
    if (!gauge || (gauge.parameters ?? "") === parameters.value) return;
    send([{op: "parameters", section: editWindow(ed.selection.window).section, key: gauge.key,
           parameters: parameters.value}]);
  });
}

function placeFromInspector() {
  const [gauge] = selectedGauges();
  if (!gauge) return;
  const value = (name) => Number(document.getElementById(`inspect-${name}`).value);
  const b = {x: value("x"), y: value("y"), w: value("w"), h: value("h")};
  if (!Object.values(b).every((v) => Number.isInteger(v) && v >= 0) || b.w < 1 || b.h < 1)
    return status("x and y are whole pixels from 0, width and height from 1", "error");
  if (b.x === gauge.x && b.y === gauge.y && b.w === gauge.w && b.h === gauge.h) return;
  // a line that leaves its size to the gauge keeps doing so unless the size changed
  const sized = b.w !== gauge.w || b.h !== gauge.h ? {w: b.w, h: b.h} : {};
  send([{op: "place", section: editWindow(ed.selection.window).section, key: gauge.key, x: b.x, y: b.y, ...sized}]);
}

// What the gauge will read in the string as it is typed, and the warnings.
async function checkParameters() {
  const [gauge] = selectedGauges();
  if (!gauge) return;
  const text = document.getElementById("inspect-parameters").value;
  const query = new URLSearchParams({gauge: gauge.gauge, text});
  try {
    const reading = await ed.host.api(`/api/edit/parameters?${query}`);
    const [still] = selectedGauges();
    if (still?.id !== gauge.id || document.getElementById("inspect-parameters").value !== text) return;
    showReading(reading);
  } catch (e) {
    status(e.message, "error");
  }
}

function showReading(reading) {
  const lines = (id, texts) => document.getElementById(id).replaceChildren(
    ...texts.map((t) => element("li", {}, t)));
  lines("inspect-reads", reading.reads);
  lines("inspect-warnings", reading.warnings);
  document.getElementById("inspect-one").dataset.checked = "true";
}

function showGaugeChooser(gauges) {
  const choose = document.getElementById("inspect-choose");
  const index = ed.state.windows.find((w) => w.section === ed.current)?.window ?? null;
  const options = [element("option", {value: ""}, index === null ? "no window" : "(none)"),
                   ...gaugesOf(index).map((g) => element("option", {value: g.id}, `${g.key}: ${g.name}`))];
  choose.replaceChildren(...options);
  choose.value = gauges.length === 1 && ed.selection.window === index ? gauges[0].id : "";
}

function showInspector() {
  const gauges = selectedGauges();
  showGaugeChooser(gauges);
  document.getElementById("inspect-none").hidden = gauges.length !== 0;
  document.getElementById("inspect-one").hidden = gauges.length !== 1;
  const many = document.getElementById("inspect-many");
  many.hidden = gauges.length < 2;
  many.textContent = `${gauges.length} gauges selected: the buttons above align them`;
  for (const button of document.querySelectorAll("#edit-align button")) button.disabled = gauges.length < 2;
  document.getElementById("edit-delete").disabled = gauges.length === 0;
  if (gauges.length !== 1) return;
  const [gauge] = gauges;
  const one = document.getElementById("inspect-one");
  const same = one.dataset.gauge === gauge.id;
  one.dataset.gauge = gauge.id;
  document.getElementById("inspect-key").value = gauge.key;
  document.getElementById("inspect-name").value = `${gauge.name} (line ${gauge.line})`;
  for (const name of ["x", "y", "w", "h"]) {
    const input = document.getElementById(`inspect-${name}`);
    if (document.activeElement !== input || !same) input.value = gauge[name];
  }
  const parameters = document.getElementById("inspect-parameters");
  if (document.activeElement !== parameters || !same) {
    parameters.value = gauge.parameters ?? "";
    if (!same) {
      showReading({reads: [], warnings: []});
      delete one.dataset.checked;
      checkParameters();
    }
  }
}

// --- Windows ---------------------------------------------------------------------------------

function buildWindows(box) {
  const choose = element("select", {id: "edit-window", label: "Window to set"});
  choose.addEventListener("change", () => {
    ed.current = choose.value;
    showWindowFields();
    openIfClosed(ed.state.windows.find((w) => w.section === ed.current));
  });
  const input = (id, label, properties = {}) => element("label", {}, `${label} `,
    element("input", {id, label, ...properties}));
  const bitmaps = element("datalist", {id: "edit-bitmaps"});
  const fields = element("div", {id: "window-fields"},
    input("window-title", "Title", {type: "text"}),
    element("div", {className: "inspect-place"},
            input("window-w", "Width", {type: "number", min: 1, step: 1}),
            input("window-h", "Height", {type: "number", min: 1, step: 1})),
    input("window-file", "Background bitmap", {type: "text", list: "edit-bitmaps", placeholder: "none"}),
    element("div", {className: "window-colour"},
            input("window-colour", "Background colour", {type: "color"}),
            element("label", {}, element("input", {type: "checkbox", id: "window-no-colour",
                                                   label: "No background colour"}), " none")),
    bitmaps);
  const addTitle = element("input", {type: "text", id: "new-window-title", label: "New window's title",
                                     placeholder: "Title"});
  const addW = element("input", {type: "number", id: "new-window-w", label: "New window's width", min: 1,
                                 step: 1, value: 400});
  const addH = element("input", {type: "number", id: "new-window-h", label: "New window's height", min: 1,
                                 step: 1, value: 300});
  const add = element("button", {type: "button", id: "add-window"}, "Add window");
  add.addEventListener("click", () => addWindow(addTitle, addW, addH));
  box.append(element("label", {}, "Window ", choose), fields,
             element("div", {className: "add-window", role: "group", label: "Add a window"},
                     addTitle, addW, addH, add));
  const edit = (fieldsOf) => () => {
    const section = ed.state.windows.find((w) => w.section === ed.current);
    if (section) send([{op: "window", section: section.section, ...fieldsOf(section)}]);
  };
  document.getElementById("window-title").addEventListener("change", edit(() => ({
    title: document.getElementById("window-title").value})));
  const size = edit(() => {
    const w = Number(document.getElementById("window-w").value);
    const h = Number(document.getElementById("window-h").value);
    return Number.isInteger(w) && Number.isInteger(h) && w > 0 && h > 0 ? {w, h} : {};
  });
  document.getElementById("window-w").addEventListener("change", size);
  document.getElementById("window-h").addEventListener("change", size);
  // the folder's bitmaps asked anew each time, one may have been put there since
  document.getElementById("window-file").addEventListener("focus", loadBitmaps);
  document.getElementById("window-file").addEventListener("change", edit(() => ({
    file: document.getElementById("window-file").value.trim()})));
  const colour = edit(() => ({background_color: document.getElementById("window-no-colour").checked ? null :
    hexToRgb(document.getElementById("window-colour").value)}));
  document.getElementById("window-colour").addEventListener("change", () => {
    document.getElementById("window-no-colour").checked = false;
    colour();
  });
  document.getElementById("window-no-colour").addEventListener("change", colour);
}

function hexToRgb(hex) {
  return [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));
}

function rgbToHex(rgb) {
  return `#${rgb.map((c) => c.toString(16).padStart(2, "0")).join("")}`;
}

async function addWindow(title, w, h) {
  const size = [Number(w.value), Number(h.value)];
  if (!title.value.trim()) return status("a new window needs a title", "error");
  if (!size.every((v) => Number.isInteger(v) && v > 0)) return status("a window's size is whole pixels from 1", "error");
  let added = null;
  await send([{op: "add_window", title: title.value.trim(), w: size[0], h: size[1]}], ([section]) => {
    added = section;
    ed.current = section;
    title.value = "";
  });
  if (added) openIfClosed(ed.state.windows.find((s) => s.section === added));
}

// A window chosen for editing is opened on the live panel, so that its
// gauges show.
function openIfClosed(section) {
  if (!section || section.window === null) return;
  const description = live().panel.windows[section.window];
  if (description?.kind === "window" && !live().open.has(section.window))
    ed.host.setWindowOpen(section.window, true);
}

function showWindowFields() {
  const choose = document.getElementById("edit-window");
  const windows = ed.state.windows;
  const options = windows.map((w) => element("option", {value: w.section},
    `${w.title || w.section} (${w.section})`));
  choose.replaceChildren(...options);
  choose.value = ed.current ?? "";
  const section = windows.find((w) => w.section === ed.current);
  document.getElementById("window-fields").hidden = !section;
  if (!section) return;
  const set = (id, value) => {
    const input = document.getElementById(id);
    if (document.activeElement !== input) input.value = value;
  };
  set("window-title", section.title ?? "");
  set("window-w", section.w ?? "");
  set("window-h", section.h ?? "");
  set("window-file", section.file ?? "");
  document.getElementById("window-no-colour").checked = section.background_color === null;
  if (section.background_color) set("window-colour", rgbToHex(section.background_color));
}

async function loadBitmaps() {
  try {
    const {files} = await ed.host.api("/api/edit/bitmaps");
    document.getElementById("edit-bitmaps").replaceChildren(...files.map((f) => element("option", {value: f})));
  } catch (e) {
    status(e.message, "error");
  }
}

// --- Saving ---------------------------------------------------------------------------------

async function showSave() {
  const dialog = document.getElementById("save-dialog");
  const diff = document.getElementById("save-diff");
  const answer = document.getElementById("save-answer");
  answer.textContent = "";
  document.getElementById("save-over").hidden = true;
  try {
    const {diff: text} = await ed.host.api("/api/edit/diff");
    diff.replaceChildren(...text.split("\n").filter((line, i, all) => line || i < all.length - 1).map((line) => {
      const kind = line.startsWith("@@") ? "hunk" : line.startsWith("+++") || line.startsWith("---") ? "file" :
        line.startsWith("+") ? "added" : line.startsWith("-") ? "removed" : "same";
      return element("span", {className: `diff-${kind}`}, `${line}\n`);
    }));
    if (!text) diff.textContent = "Nothing changed since the file was loaded or last saved.";
    document.getElementById("save-confirm").disabled = !text;
  } catch (e) {
    diff.textContent = "";
    answer.textContent = e.message;
  }
  dialog.showModal();
}

// `overDisk`: a file that another program changed on disk since is saved
// over, kept as the backup; else the server refuses it (409), and the
// dialog then offers to save over it.
async function save(overDisk = false) {
  const answer = document.getElementById("save-answer");
  const over = document.getElementById("save-over");
  document.getElementById("save-confirm").disabled = true;
  over.hidden = true;
  await ed.sending;
  try {
    const result = await ed.host.api("/api/edit/save", overDisk ? {over_disk: true} : {});
    const said = !result.saved ? "Nothing to save: the file already reads so." :
      result.backup ? `Saved ${ed.state.path}; the previous file kept as ${result.backup}.` : `Saved ${ed.state.path}.`;
    status(said);
    document.getElementById("save-dialog").close();
  } catch (e) {
    answer.textContent = `Not saved: ${e.message}`;
    status(`Not saved: ${e.message}`, "error");
    if (e.status === 409) {
      over.textContent = `Save over it (the file on disk kept as ${ed.state.path.split("/").pop()}.bak)`;
      over.title = `Write the edited text to ${ed.state.path}, the file now on disk kept as ${ed.state.path}.bak`;
      over.hidden = false;
    }
  }
  await refresh();
}

// --- The whole ------------------------------------------------------------------------------

function showState() {
  if (!ed.state) return;
  const state = ed.state;
  document.getElementById("edit-undo").disabled = !state.can_undo;
  document.getElementById("edit-redo").disabled = !state.can_redo;
  const marker = document.getElementById("edit-unsaved");
  marker.hidden = !state.unsaved;
  document.title = `${state.unsaved ? "\u25cf " : ""}${state.path}: Tarvane panel editor`;
  document.getElementById("edit-problems").replaceChildren(...state.problems.map((p) =>
    element("li", {className: p.kind}, `${p.line ? `line ${p.line}: ` : ""}${p.what}`)));
  document.getElementById("edit-problems-box").hidden = state.problems.length === 0;
  showInspector();
  showWindowFields();
  drawAll();
}

function setEditing(on) {
  ed.editing = on;
  ed.gesture = null;
  document.body.classList.toggle("editing", on);
  const toggle = document.getElementById("edit-toggle");
  toggle.setAttribute("aria-pressed", String(on));
  toggle.textContent = on ? "Editing" : "Edit";
  document.getElementById("edit-tools").hidden = !on;
  for (const id of ["edit-palette-box", "edit-inspector-box", "edit-windows-box"])
    document.getElementById(id).hidden = !on;
  drawAll();
}

function button(id, text, label, action) {
  const made = element("button", {type: "button", id, label, title: label}, text);
  made.addEventListener("click", action);
  return made;
}

function buildBar() {
  const toggle = element("button", {type: "button", id: "edit-toggle", title: "Switch between editing and flying",
                                    label: "Edit the panel"}, "Edit");
  toggle.addEventListener("click", () => setEditing(!ed.editing));
  const alignBox = element("span", {id: "edit-align", role: "group", label: "Align the selected gauges"},
    ...alignments.map(([how, label]) => button(`align-${how}`, alignGlyph(how), label, () => align(how))));
  const tools = element("span", {id: "edit-tools"},
    button("edit-undo", "Undo", "Undo (Ctrl+Z)", () => post("/api/edit/undo")),
    button("edit-redo", "Redo", "Redo (Ctrl+Shift+Z)", () => post("/api/edit/redo")),
    alignBox,
    button("edit-delete", "Delete", "Delete the selected gauges (Delete)", deleteSelected),
    button("edit-save", "Save\u2026", "Save the panel configuration\u2026", showSave),
    element("span", {id: "edit-unsaved", hidden: true, title: "Edits not saved yet"}, "\u25cf unsaved"));
  const bar = element("div", {id: "edit-bar", role: "toolbar", label: "Panel editor"}, toggle, tools);
  // a line of its own, one line high whatever it says, so that the windows never move under the pointer
  const said = element("div", {id: "edit-status", role: "status"});
  const hint = element("p", {id: "edit-hint"},
    "Drag a gauge to move it (Shift or Ctrl adds to the selection, an empty place draws a band); " +
    "the handles resize it keeping its aspect, Shift frees it; edges snap to their neighbours, Alt " +
    "keeps them free; arrows nudge 1 pixel, Shift 10; Delete removes; Ctrl+Z undoes, Ctrl+Shift+Z redoes.");
  const desk = document.getElementById("desk");
  desk.prepend(bar, said, hint);
}

function alignGlyph(how) {
  return {left: "\u21e4", centre: "\u2194", right: "\u21e5", top: "\u2912", middle: "\u2195", bottom: "\u2913"}[how];
}

function sideBox(id, title) {
  return element("details", {id, open: true}, element("summary", {}, title));
}

function buildSide() {
  const palette = sideBox("edit-palette-box", "Gauges");
  const inspector = sideBox("edit-inspector-box", "Selected gauge");
  const windows = sideBox("edit-windows-box", "Window");
  const problems = sideBox("edit-problems-box", "Problems in the file");
  problems.append(element("ul", {id: "edit-problems"}));
  document.getElementById("side").prepend(inspector, palette, windows, problems);
  buildPalette(palette);
  buildInspector(inspector);
  buildWindows(windows);
}

function buildSaveDialog() {
  const confirm = element("button", {type: "button", id: "save-confirm"}, "Save");
  const cancel = element("button", {type: "button", id: "save-cancel"}, "Cancel");
  const over = element("button", {type: "button", id: "save-over", hidden: true});
  confirm.addEventListener("click", () => save());
  over.addEventListener("click", () => save(true));
  cancel.addEventListener("click", () => document.getElementById("save-dialog").close());
  const dialog = element("dialog", {id: "save-dialog", label: "Save the panel configuration"},
    element("h2", {}, "Save these changes?"),
    element("pre", {id: "save-diff", label: "The changes to the file"}),
    element("p", {id: "save-answer", role: "alert"}),
    element("div", {className: "dialog-buttons"}, cancel, over, confirm));
  document.body.append(dialog);
}

// Called by the live panel's page once it has its description, when the
// server edits: `host` lends its state and the calls the editor needs.
export async function startEditor(host) {
  ed.host = host;
  host.live.editHeard = editHeard;
  const [state, palette] = await Promise.all([host.api("/api/edit"), host.api("/api/edit/palette")]);
  ed.state = state;
  ed.palette = palette.gauges;
  ed.current = state.windows[0]?.section ?? null;
  buildBar();
  buildSide();
  buildSaveDialog();
  document.addEventListener("keydown", onKey);
  new MutationObserver(attachOverlays).observe(document.getElementById("desk"), {childList: true, subtree: true});
  window.addEventListener("resize", drawAll);
  setEditing(true);
  attachOverlays();
  showState();
  document.body.dataset.editRevision = String(state.revision);
  loadBitmaps();
}
