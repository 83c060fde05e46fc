// The web page in headless Chromium, driven through the DevTools protocol
// on a pipe (no package, no browser download): it is opened from a file,
// on a desktop's screen and on a phone's (with touch), and a table of
// replies is typed into its fields. Each time its result lines must be the
// native calculator's, its circles must touch as the rule says, the two
// Soddy circles must be two, every label must lie in the frame, clear of
// the others, in the circle it names (or, on a leader line, in none but
// one that encloses the others) and
// with that circle's text, nothing may scroll sideways, and the page must
// log no error and make no http(s) request. Then: the whole picture on the
// first screen, a picture that grows with the zoom, one announcement per
// settled input, contrast in dark mode, and a sentence for each way the
// module may fail to start.
//   node page_test.js <index.html> <native calculator> <chromium>
"use strict";
const { spawn, spawnSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { pathToFileURL } = require("url");

const [page, soddy, chromium] = process.argv.slice(2);

const replies = [
  ["1", "2", "3"],
  ["0.4", "0.4", "0.1"],
  ["4", "4", "1"],  // the outer circle is a line
  ["-3", "1", "1"],  // the first encloses the others
  ["-1", "1", "1"],  // no three such circles touch: reported, not drawn
  ["", "", ""],  // the defaults
  ["2 mm", "abc", "  0.3"],  // text after a number, no number, blanks
  ["1" + "0".repeat(1999), "2", "3"],  // a reply of 2,000 characters
  ["7 " + "x".repeat(1998), "2", "3"],
  ["inf", "1", "1"],
  ["0", "1", "1"],
  ["nan", "1", "1"],
  ["1", "1", "1e-6"],
  ["1e300", "2e300", "3e300"],
  ["1e-300", "2e-300", "3e-300"],
  ["-2", "1", "1"],  // both Soddy circles of one size, mirror images
  ["-10", "4", "6"],
  ["-1", "0.5", "0.5"],
  ["-6", "2", "3"],  // circles nest: every label inside the enclosing one
  ["1", "2", "10"],  // the outer circle is a stretch of a large circle
  ["1", "0.5", "5"],
  ["2", "3", "20"],
  ["16", "2", "3"],
  ["2", "3", "6"],
  ["1", "1", "1e-9"],  // tiny circles at one point
  ["3", "3", "3e-5"],
  ["1e-10", "1", "1"],  // a value whose lf text is 0
  ["1.7976931348623157e308", "1.7976931348623157e308", "1e308"],
  ["4.44023773", "0.0171551212", "0.0152622351"],  // an enclosing outer circle fills the frame
];

let failures = 0;
function fail(what) {
  failures++;
  console.error("FAIL: " + what);
}

// The console's result lines and reports for the same replies.
function native(r) {
  const run = spawnSync(soddy, [], { input: r.join("\n") + "\n" });
  const out = run.stdout.toString();
  return {
    lines: out.slice(out.lastIndexOf("] ? ") + 4),
    reports: run.stderr.toString(),
  };
}

// The DevTools protocol over Chromium's pipe: JSON messages, each ended by
// a NUL, written to its fd 3 and read from its fd 4.
function browser() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "soddy-page-"));
  const args = [
    "--headless", "--disable-gpu", "--no-first-run", "--disable-quic",
    "--disable-background-networking", "--disable-component-update",
    "--disable-sync", "--remote-debugging-pipe",
    "--user-data-dir=" + profile, "about:blank",
  ];
  // Chromium's sandbox does not start as root (as in CI), only then.
  if (process.getuid && process.getuid() === 0) args.unshift("--no-sandbox");
  const child = spawn(chromium, args,
    { stdio: ["ignore", "ignore", "ignore", "pipe", "pipe"] });
  const waiting = new Map();
  const listeners = [];
  let next = 1, pending = "";
  child.stdio[4].on("data", (chunk) => {
    pending += chunk.toString();
    let end;
    while ((end = pending.indexOf("\0")) >= 0) {
      const message = JSON.parse(pending.slice(0, end));
      pending = pending.slice(end + 1);
      if (message.id && waiting.has(message.id)) {
        const { resolve, reject } = waiting.get(message.id);
        waiting.delete(message.id);
        if (message.error) reject(new Error(JSON.stringify(message.error)));
        else resolve(message.result);
      } else if (message.method) {
        listeners.forEach((l) => l(message));
      }
    }
  });
  const send = (method, params = {}, sessionId) => new Promise((resolve, reject) => {
    const id = next++;
    waiting.set(id, { resolve, reject });
    child.stdio[3].write(JSON.stringify({ id, method, params, sessionId }) + "\0");
  });
  const ended = new Promise((resolve) => child.on("exit", resolve));
  // Closed as a user closes it, so that it stops writing its profile; its
  // helper processes may still finish, so the removal tries again.
  const close = async () => {
    const killer = setTimeout(() => child.kill(), 5000);
    send("Browser.close").catch(() => child.kill());
    await ended;
    clearTimeout(killer);
    try {
      fs.rmSync(profile, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 });
    } catch (e) {
      console.error("left the browser's profile in " + profile + ": " + e.message);
    }
  };
  return { send, listeners, close };
}

// The shapes of the picture, in its frame's units, with their labels'
// texts and the boxes the browser measures for them.
const shapes = `(() => [...document.querySelectorAll("#picture g")].map((g) => {
  const c = g.querySelector("circle"), p = g.querySelector("polyline");
  const t = g.querySelector("text"), b = t && t.getBBox();
  return {
    role: g.getAttribute("class"),
    name: g.getAttribute("data-name"),
    circle: c && ["cx", "cy", "r"].map((a) => Number(c.getAttribute(a))),
    points: p && p.getAttribute("points").trim().split(/\\s+/)
      .map((xy) => xy.split(",").map(Number)),
    text: t && t.textContent,
    box: b && [b.x, b.y, b.x + b.width, b.y + b.height],
    leader: !!g.querySelector("line.leader"),
  };
}))()`;

// The distance of point q from the polyline through points.
function fromLine(q, points) {
  let best = Infinity;
  for (let i = 1; i < points.length; i++) {
    const [ax, ay] = points[i - 1], [bx, by] = points[i];
    const dx = bx - ax, dy = by - ay;
    const t = Math.max(0, Math.min(1,
      ((q[0] - ax) * dx + (q[1] - ay) * dy) / (dx * dx + dy * dy)));
    best = Math.min(best, Math.hypot(q[0] - ax - t * dx, q[1] - ay - t * dy));
  }
  return best;
}

// Circles touch where their centres are the sum of their radii apart, or
// the difference, for one inside the other; a line at each radius from its
// centre. Coordinates have two decimals.
function touching(a, b) {
  const tol = 0.05;
  if (!b.circle) return Math.abs(fromLine(a.circle, b.points) - a.circle[2]) <= tol;
  const d = Math.hypot(a.circle[0] - b.circle[0], a.circle[1] - b.circle[1]);
  return Math.abs(d - (a.circle[2] + b.circle[2])) <= tol ||
    Math.abs(d - Math.abs(a.circle[2] - b.circle[2])) <= tol;
}

// A shape's circle: its own, or the one through three points of its
// stretch; none for a straight line, which holds no label.
function disc(x) {
  if (x.circle) return x.circle;
  const p = x.points, [a, b, c] = [p[0], p[Math.floor(p.length / 2)], p[p.length - 1]];
  const d = 2 * (a[0] * (b[1] - c[1]) + b[0] * (c[1] - a[1]) + c[0] * (a[1] - b[1]));
  if (Math.abs(d) < 1e-6) return null;
  const n = (q) => q[0] * q[0] + q[1] * q[1];
  const x0 = (n(a) * (b[1] - c[1]) + n(b) * (c[1] - a[1]) + n(c) * (a[1] - b[1])) / d;
  const y0 = (n(a) * (c[0] - b[0]) + n(b) * (a[0] - c[0]) + n(c) * (b[0] - a[0])) / d;
  const r = Math.hypot(a[0] - x0, a[1] - y0);
  return r < 1e7 ? [x0, y0, r] : null;
}

// Whether circle c holds box b whole.
function holds(c, b) {
  return [[b[0], b[1]], [b[2], b[1]], [b[0], b[3]], [b[2], b[3]]]
    .every(([x, y]) => Math.hypot(x - c[0], y - c[1]) < c[2]);
}

// The label checks of one picture; want gives each circle's text.
function labelled(name, s, want) {
  const boxes = s.map((x) => x.box);
  s.forEach((x, i) => {
    const b = x.box;
    if (!b) return fail(name + ": the " + x.name + " has no label");
    if (b[0] < 0 || b[1] < 0 || b[2] > 1000 || b[3] > 1000)
      fail(name + ": the " + x.name + "'s label leaves the frame: " + b.map(Math.round));
    for (let j = 0; j < i; j++) {
      const o = boxes[j];
      if (o && b[0] < o[2] && o[0] < b[2] && b[1] < o[3] && o[1] < b[3])
        fail(name + ": the labels of the " + x.name + " and the " + s[j].name + " overlap");
    }
    // The smallest circle that holds the label is the one it names.
    let smallest = null;
    s.forEach((y) => {
      const c = disc(y);
      if (c && holds(c, b) && (!smallest || c[2] < disc(smallest)[2])) smallest = y;
    });
    // On a leader line, in no circle but one that encloses the others.
    const line = !disc(x);
    const right = x.leader || line
      ? !smallest || smallest.role.includes("enclosing")
      : smallest === x;
    if (!right)
      fail(name + ": the " + x.name + "'s label lies in " +
        (smallest ? "the " + smallest.name : "no circle"));
    if (x.text !== want[i])
      fail(name + ": the " + x.name + " is labelled " + JSON.stringify(x.text) +
        ", not " + JSON.stringify(want[i]));
  });
}

// What a circle's label says: its value's text as the page shows it, in
// short (an E text) where that runs long.
function short(text, e) {
  return text.length <= 12 && !/E/.test(text) && !/^-?0\.0+$/.test(text) ? text : e;
}

async function main() {
  const b = browser();
  const problems = [];
  b.listeners.push((m) => {
    if (m.method === "Runtime.exceptionThrown")
      problems.push("exception: " + JSON.stringify(m.params.exceptionDetails));
    if (m.method === "Runtime.consoleAPICalled" &&
        (m.params.type === "error" || m.params.type === "warning"))
      problems.push("console: " + JSON.stringify(m.params.args));
    if (m.method === "Log.entryAdded" && m.params.entry.level === "error" &&
        !/ERR_FILE_NOT_FOUND/.test(m.params.entry.text))
      problems.push("log: " + m.params.entry.text);
    if (m.method === "Network.requestWillBeSent" &&
        /^https?:/i.test(m.params.request.url))
      problems.push("request: " + m.params.request.url);
  });
  try {
    for (const screen of [
      { name: "desktop", width: 1280, height: 800, deviceScaleFactor: 1, mobile: false },
      { name: "phone", width: 390, height: 844, deviceScaleFactor: 3, mobile: true },
    ]) {
      await onScreen(b, screen);
      await beyond(b, screen);
    }
    await notStarting(b, problems);
    for (const p of problems) fail(p);
  } finally {
    await b.close();
  }
  console.log(failures ? failures + " failures" : "the page gives the console's bytes for " + replies.length + " replies");
  process.exit(failures ? 1 : 0);
}

// A page in a tab of its own, with the screen's metrics, at url.
async function tab(b, screen, url, before) {
  const { targetId } = await b.send("Target.createTarget", { url: "about:blank" });
  const { sessionId } = await b.send("Target.attachToTarget", { targetId, flatten: true });
  const send = (method, params) => b.send(method, params, sessionId);
  for (const domain of ["Page", "Runtime", "Log", "Network"])
    await send(domain + ".enable");
  await send("Emulation.setDeviceMetricsOverride", screen);
  await send("Emulation.setTouchEmulationEnabled", { enabled: !!screen.mobile });
  if (before) await send("Page.addScriptToEvaluateOnNewDocument", { source: before });
  const value = async (expression) =>
    (await send("Runtime.evaluate", { expression, returnByValue: true, awaitPromise: true })).result.value;
  await send("Page.navigate", { url });
  for (let i = 0; i < 100 && await value("document.readyState") !== "complete"; i++)
    await new Promise((r) => setTimeout(r, 50));
  const close = () => b.send("Target.closeTarget", { targetId });
  return { send, value, close };
}

const key = (send, k, code, vk, text) => send("Input.dispatchKeyEvent",
  { type: "keyDown", key: k, code, windowsVirtualKeyCode: vk, text })
  .then(() => send("Input.dispatchKeyEvent", { type: "keyUp", key: k, code, windowsVirtualKeyCode: vk }));

async function onScreen(b, screen) {
  const { send, value, close } = await tab(b, screen, pathToFileURL(path.resolve(page)).href);
  const on = screen.name + ": ";
  // The results show as soon as the page has loaded, from the defaults.
  for (let i = 0; i < 100 && !(await value(
    "document.getElementById('result-outer').textContent")); i++)
    await new Promise((r) => setTimeout(r, 100));
  const start = await value("document.getElementById('result-outer').textContent");
  if (start !== "Diameter of outer Soddy circle = 0.5366004")
    fail(on + "on opening, the outer line is " + JSON.stringify(start));
  if (await value("document.title") !== "Soddy circles") fail(on + "the title");
  const placeholders = await value("[1, 2, 3].map((i) => document.getElementById('d' + i).placeholder).join(' ')");
  if (placeholders !== "0.245 0.249 0.253") fail(on + "the defaults shown: " + placeholders);
  // A keyboard with a minus sign and an e: plain text fields.
  const kinds = await value("[1, 2, 3].map((i) => { const f = document.getElementById('d' + i); return f.type + ' ' + f.inputMode + ' ' + f.enterKeyHint; }).join(', ')");
  if (kinds !== "text  done, text  done, text  done") fail(on + "the fields are " + kinds);
  if (!await value("!!document.querySelector('#results h2') && document.querySelectorAll('.legend li').length === 4"))
    fail(on + "the results' heading or the legend is missing");

  if (screen.name === "desktop") {
    // The whole picture on the first screen, beside the fields.
    const r = await value("(() => { const r = document.querySelector('#picture svg').getBoundingClientRect(), f = document.getElementById('d1').getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom, f.right]; })()");
    if (r[1] < 0 || r[3] > 800 || r[2] > 1280) fail(on + "the picture is not all on the first screen: " + r.map(Math.round));
    if (r[0] < r[4]) fail(on + "the picture is not beside the fields");
    // Tab goes from field to field.
    await value("document.getElementById('d1').focus()");
    for (const want of ["d2", "d3"]) {
      await key(send, "Tab", "Tab", 9);
      const at = await value("document.activeElement.id");
      if (at !== want) fail(on + "Tab reached " + at + ", not " + want);
    }
  }

  for (const r of replies) {
    const name = on + JSON.stringify(r.map((s) => s.length > 20 ? s.slice(0, 8) + "..." : s));
    // Typed as a user types: into the emptied field, then Enter.
    for (let i = 0; i < 3; i++) {
      await value(`(() => { const f = document.getElementById('d${i + 1}'); f.focus(); f.select(); })()`);
      await key(send, "Backspace", "Backspace", 8);
      if (r[i]) await send("Input.insertText", { text: r[i] });
    }
    await key(send, "Enter", "Enter", 13, "\r");

    const got = await value(`(() => {
      const t = (id) => document.getElementById(id).textContent;
      return { lines: t('result-outer') + '\\n' + t('result-inner') + '\\n',
               reports: [t('report-outer'), t('report-inner')].filter((s) => s).map((s) => s + '\\n').join(''),
               text: document.body.innerText, note: t('note'),
               uses: [1, 2, 3].map((i) => t('used' + i)),
               wide: document.documentElement.scrollWidth - document.documentElement.clientWidth,
               aria: (document.querySelector('#picture svg') || { getAttribute: () => '' }).getAttribute('aria-label'),
               values: [1, 2, 3].map((i) => document.getElementById('d' + i).value) };
    })()`);
    const want = native(r);
    if (got.values.join("\n") !== r.join("\n")) fail(name + ": the fields hold what was typed");
    if (got.lines !== want.lines)
      fail(name + ": " + JSON.stringify(got.lines) + " instead of " + JSON.stringify(want.lines));
    if (got.reports !== want.reports)
      fail(name + ": reports " + JSON.stringify(got.reports) + " instead of " + JSON.stringify(want.reports));
    if (/undefined|NaN/.test(got.text)) fail(name + ": the page shows undefined or NaN");
    if (got.wide > 0) fail(name + ": the page scrolls sideways by " + got.wide);
    // The value used, never 0 for one that is not.
    got.uses.forEach((u, i) => {
      if (/^Uses (the default, )?-?0\.$/.test(u) && Number(r[i]) !== 0 && r[i] !== "")
        fail(name + ": " + u + " for " + r[i]);
    });

    const s = await value(shapes);
    const drawable = !/^(inf|nan|0)$/.test(r[0]) && r.join() !== "-1,1,1";
    if (!drawable) {
      if (s.length !== 0 || !got.note) fail(name + ": draws " + s.length + " shapes, note " + JSON.stringify(got.note));
      continue;
    }
    if (s.length !== 5) {
      fail(name + ": " + s.length + " shapes instead of 5 (" + got.note + ")");
      continue;
    }
    const given = s.filter((x) => x.role.startsWith("given"));
    for (let i = 0; i < 3; i++)
      for (let j = i + 1; j < 3; j++)
        if (!touching(given[i], given[j])) fail(name + ": given circles " + i + " and " + j + " do not touch");
    const soddies = s.filter((x) => !x.role.startsWith("given"));
    for (const soddyCircle of soddies)
      for (let i = 0; i < 3; i++)
        if (!touching(given[i], soddyCircle))
          fail(name + ": the " + soddyCircle.role + " circle does not touch given circle " + i);
    if (soddies[0].circle && soddies[1].circle && soddies[0].circle[2] > 1 &&
        soddies[0].circle.every((v, i) => Math.abs(v - soddies[1].circle[i]) < 0.05))
      fail(name + ": the two Soddy circles are one");
    for (const x of s) {
      const numbers = (x.circle || []).concat(...(x.points || []));
      if (numbers.some((v) => !Number.isFinite(v) || Math.abs(v) > 1e5))
        fail(name + ": coordinates far past the frame");
    }
    if (r[0] === "4" && !s.find((x) => x.role === "outer").points)
      fail(name + ": the outer circle is not drawn as a line");
    // Each label: the field's value, or the result's seven decimals.
    const result = (line) => line.slice(line.indexOf(" = ") + 3);
    const lines = got.lines.split("\n");
    const wantText = got.uses.map((u, i) => u.replace(/^Uses (the default, )?/, "").replace(/\.$/, ""))
      .concat([result(lines[0]), result(lines[1])]);
    labelled(name, s, wantText.map((t, i) => short(t, s[i].text)));
    // An E text stands where the text runs long.
    s.forEach((x, i) => {
      if (x.text !== wantText[i] && (short(wantText[i], "") || !/E/.test(x.text)))
        fail(name + ": the " + x.name + " is labelled " + x.text + " for " + wantText[i]);
    });
    const named = "Circles of diameters " + s[0].text + ", " + s[1].text + " and " + s[2].text;
    if (!got.aria.startsWith(named)) fail(name + ": the picture is named " + JSON.stringify(got.aria));
  }

  // The live region speaks once typing has paused, not at each key.
  await value(`(() => { window.spoken = 0; new MutationObserver(() => window.spoken++)
    .observe(document.getElementById('announce'), { childList: true, characterData: true, subtree: true }); })()`);
  await value("(() => { const f = document.getElementById('d1'); f.focus(); f.select(); })()");
  for (const c of "12.5") await send("Input.insertText", { text: c });
  await new Promise((r) => setTimeout(r, 900));
  const spoken = await value("window.spoken");
  if (spoken !== 1) fail(on + "the live region changed " + spoken + " times for one input");
  if (!/12\.5|outer/.test(await value("document.getElementById('announce').textContent")))
    fail(on + "the live region does not say the results");

  // Long texts wrap: nothing scrolls sideways.
  await value("(() => { const f = document.getElementById('d2'); f.focus(); f.select(); })()");
  await send("Input.insertText", { text: "1e300" });
  await value("(() => { const f = document.getElementById('d3'); f.focus(); f.select(); })()");
  await send("Input.insertText", { text: "1" + "0".repeat(1999) });
  const wide = await value("document.documentElement.scrollWidth - document.documentElement.clientWidth");
  if (wide > 0) fail(on + "1e300 and a 2,000-character reply scroll the page sideways by " + wide);

  // In dark mode, every text stands out from what lies behind it.
  await send("Emulation.setEmulatedMedia", { features: [{ name: "prefers-color-scheme", value: "dark" }] });
  const low = await value(`(() => {
    const rgb = (c) => (c.match(/[\\d.]+/g) || []).map(Number);
    const lum = ([r, g, b]) => [r, g, b].map((v) => { v /= 255; return v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4); })
      .reduce((s, v, i) => s + v * [0.2126, 0.7152, 0.0722][i], 0);
    const behind = (e) => { for (; e; e = e.parentElement) { const c = rgb(getComputedStyle(e).backgroundColor); if (c.length === 3 || c[3] > 0) return c; } return [255, 255, 255]; };
    const bad = [];
    if (lum(behind(document.body)) > 0.2) bad.push('the page is not dark');
    for (const e of document.querySelectorAll('h1, h2, p, label, .used, li, input, svg text')) {
      if (!e.textContent.trim() && !(e.value || e.placeholder) || e.closest('[hidden]') || e.classList.contains('quiet')) continue;
      const st = getComputedStyle(e);
      const fg = rgb(e instanceof SVGElement ? st.fill : st.color);
      const bg = e instanceof SVGElement ? rgb(getComputedStyle(e.ownerSVGElement).backgroundColor) : behind(e);
      const [a, b] = [lum(fg), lum(bg)].sort((x, y) => y - x);
      const ratio = (a + 0.05) / (b + 0.05);
      if (ratio < 4.5) bad.push(e.tagName + ' ' + (e.id || e.className) + ' ' + ratio.toFixed(2));
    }
    return bad;
  })()`);
  for (const l of low) fail(on + "dark mode: " + l);
  await send("Emulation.setEmulatedMedia", { features: [] });
  await close();

  // At 200% zoom the picture is not shrunk to the viewport's height.
  if (screen.name === "desktop") {
    const zoomed = await tab(b, { width: 640, height: 400, deviceScaleFactor: 2, mobile: false },
      pathToFileURL(path.resolve(page)).href);
    for (let i = 0; i < 100 && !(await zoomed.value("!!document.querySelector('#picture svg')")); i++)
      await new Promise((r) => setTimeout(r, 100));
    const h = await zoomed.value("document.querySelector('#picture svg').getBoundingClientRect().height");
    if (!(h > 400)) fail("at 200% zoom the picture is " + h + " high");
    await zoomed.close();
  }
}

// Waits until the page has answered.
async function answered(value) {
  for (let i = 0; i < 100 && !(await value("!!document.getElementById('result-outer').textContent")); i++)
    await new Promise((r) => setTimeout(r, 50));
}

// The table's numbers at full precision: per row, diameter, curvature
// and centre (null where a cell says it in words).
const table = `[...document.querySelectorAll("#numbers tbody tr")].map((tr) =>
  [...tr.querySelectorAll("td")].map((td) => td.hasAttribute("data-v") ? Number(td.getAttribute("data-v")) : td.textContent))`;

// What the page does beyond the console: the address that keeps the
// fields, the numbers behind the drawing, dragging a rim, the download
// and the copy.
async function beyond(b, screen) {
  const on = screen.name + ": ";
  const url = pathToFileURL(path.resolve(page)).href;
  // A link opens with its fields, and its results.
  let t = await tab(b, screen, url + "#-6,2,3");
  const { send, value } = t;
  await answered(value);
  const fields = () => value("[1, 2, 3].map((i) => document.getElementById('d' + i).value).join(',')");
  if (await fields() !== "-6,2,3") fail(on + "#-6,2,3 opens with " + await fields());
  const lines = await value("document.getElementById('result-outer').textContent + '\\n' + document.getElementById('result-inner').textContent + '\\n'");
  if (lines !== native(["-6", "2", "3"]).lines) fail(on + "#-6,2,3 shows " + JSON.stringify(lines));
  // Typing writes the address, with no history entry a key.
  const entries = await value("history.length");
  await value("(() => { const f = document.getElementById('d3'); f.focus(); f.select(); })()");
  for (const c of "7 mm") await send("Input.insertText", { text: c });
  const hash = await value("location.hash");
  if (hash !== "#-6,2,7%20mm") fail(on + "the address after typing is " + hash);
  if (await value("history.length") !== entries) fail(on + "typing added history entries");
  // A reload keeps the fields, "7 mm" as typed.
  await send("Page.reload", {});
  await new Promise((r) => setTimeout(r, 300));
  await answered(value);
  if (await fields() !== "-6,2,7 mm") fail(on + "a reload shows " + await fields());

  // The numbers behind the drawing, for a table of triples.
  for (const r of [["1", "2", "3"], ["-6", "2", "3"], ["2", "3", "6"], ["1", "1", "1"],
                   ["0.245", "0.249", "0.253"], ["-2", "1", "1"], ["1", "2", "10"], ["4", "4", "1"]]) {
    const name = on + "the table of " + r.join(", ");
    await value(`(() => { const f = document.getElementById('d1'); })()`);
    await value(`(() => { location.hash = ${JSON.stringify("#" + r.join(","))}; })()`);
    await new Promise((res) => setTimeout(res, 100));
    const rows = await value(table);
    const rel = await value("(() => { const p = document.getElementById('descartes'); return [Number(p.getAttribute('data-s')), Number(p.getAttribute('data-r'))]; })()");
    if (rows.length !== 5) { fail(name + ": " + rows.length + " rows"); continue; }
    const k = rows.map((row) => row[1]);
    const kmax = Math.max(...k.map(Math.abs));
    if (r[0] === "4") {
      if (k[3] !== 0 || typeof rows[3][2] !== "string" || !/line/.test(rows[3][2]))
        fail(name + ": the line's row is " + JSON.stringify(rows[3]));
      continue;
    }
    // Each given circle's curvature is 2/d.
    for (let i = 0; i < 3; i++)
      if (Math.abs(k[i] - 2 / Number(r[i])) > 1e-12 * kmax) fail(name + ": curvature " + k[i] + " of " + r[i]);
    // Centres apart by the sum of the signed radii; each Soddy circle's
    // curvature one of S ± R, and Descartes' theorem with the three.
    const near = (a, b, scale) => Math.abs(a - b) <= 1e-9 * scale;
    const radius = (i) => rows[i][0] / 2;
    for (let i = 0; i < 5; i++)
      for (let j = 0; j < 3; j++) {
        if (i === j || (i < 3 && j > i)) continue;
        const apart = Math.hypot(rows[i][2] - rows[j][2], rows[i][3] - rows[j][3]);
        const size = Math.max(...[0, 1, 2].map((q) => Math.abs(radius(q))));
        if (!near(apart, Math.abs(radius(i) + radius(j)), size))
          fail(name + ": rows " + i + " and " + j + " lie " + apart + " apart, radii " + radius(i) + ", " + radius(j));
      }
    for (const i of [3, 4]) {
      if (!near(Math.min(Math.abs(k[i] - rel[0] + rel[1]), Math.abs(k[i] - rel[0] - rel[1])), 0, kmax))
        fail(name + ": curvature " + k[i] + " is not " + rel[0] + " ± " + rel[1]);
      const sum = k[0] + k[1] + k[2] + k[i];
      const squares = k[0] ** 2 + k[1] ** 2 + k[2] ** 2 + k[i] ** 2;
      if (!near(sum * sum, 2 * squares, kmax * kmax)) fail(name + ": Descartes' theorem fails for row " + i);
    }
    // The cells show 7 significant digits.
    const shown = await value("[...document.querySelectorAll('#numbers td[data-v]')].map((td) => td.textContent)");
    if (shown.some((c) => c.replace(/[^0-9]/g, "").replace(/^0+/, "").length > 7))
      fail(name + ": cells of more than 7 digits: " + shown.join(" "));
  }
  await t.close();

  // A drag of the first circle's rim, at the held scale.
  t = await tab(b, screen, url + "#1,2,3");
  await answered(t.value);
  const at = await t.value(`(() => {
    const svg = document.querySelector('#picture svg'), c = svg.querySelector('g circle');
    svg.scrollIntoView({ block: 'center' });
    const m = svg.getScreenCTM(), f = (x, y) => { const p = svg.createSVGPoint(); p.x = x; p.y = y; return p.matrixTransform(m); };
    const cx = Number(c.getAttribute('cx')), cy = Number(c.getAttribute('cy')), r = Number(c.getAttribute('r'));
    const rim = f(cx - r, cy), centre = f(cx, cy);  // away from the second
    return { r, view: svg.getAttribute('data-view'), rim: [rim.x, rim.y], centre: [centre.x, centre.y],
             unit: m.a };  // CSS pixels a frame unit
  })()`);
  const press = async (type, x, y) => {
    if (screen.mobile)
      await t.send("Input.dispatchTouchEvent", { type: { down: "touchStart", move: "touchMove", up: "touchEnd" }[type],
        touchPoints: type === "up" ? [] : [{ x, y }] });
    else
      await t.send("Input.dispatchMouseEvent", { type: { down: "mousePressed", move: "mouseMoved", up: "mouseReleased" }[type],
        x, y, button: "left", buttons: type === "up" ? 0 : 1, clickCount: 1 });
  };
  const shift = 30;  // CSS pixels outward, to the left
  await press("down", at.rim[0], at.rim[1]);
  await press("move", at.rim[0] - shift / 2, at.rim[1]);
  await press("move", at.rim[0] - shift, at.rim[1]);
  const during = await t.value("({ view: document.querySelector('#picture svg').getAttribute('data-view'), d: [1, 2, 3].map((i) => document.getElementById('d' + i).value) })");
  const scale = Number(at.view.split(" ")[2]);
  const wantD = 2 * (at.r + shift / at.unit) / scale;
  if (!(Math.abs(Number(during.d[0]) - wantD) <= 1e-6 * wantD))
    fail(on + "a drag of " + shift + " px gives " + during.d[0] + ", not " + wantD);
  if (during.d[1] !== "2" || during.d[2] !== "3") fail(on + "the drag changed the other fields: " + during.d);
  if (during.view !== at.view) fail(on + "the picture's scale changed during the drag");
  // Toward the centre and onto it, the circle stays one to see: a radius
  // of a unit of the frame at least, and positive.
  await press("move", at.centre[0] - 10, at.centre[1]);
  await press("move", at.centre[0], at.centre[1]);
  const small = Number(await t.value("document.getElementById('d1').value"));
  if (!(small >= 2 / scale)) fail(on + "a drag to the centre gives " + small);
  await press("up", at.centre[0], at.centre[1]);
  const after = await t.value("({ view: document.querySelector('#picture svg').getAttribute('data-view'), lines: document.getElementById('result-outer').textContent + '\\n' + document.getElementById('result-inner').textContent + '\\n', d: [1, 2, 3].map((i) => document.getElementById('d' + i).value), hash: location.hash })");
  if (after.lines !== native(after.d).lines) fail(on + "after the drag the results are " + JSON.stringify(after.lines));
  if (after.view === at.view) fail(on + "the picture does not fit its frame again after the drag");
  if (after.hash !== "#" + after.d.join(",")) fail(on + "the address after the drag is " + after.hash);

  // The download: an SVG file of the five shapes; the copy: the two lines.
  if (screen.name === "desktop") {
    const into = fs.mkdtempSync(path.join(os.tmpdir(), "soddy-download-"));
    await b.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: into, eventsEnabled: true });
    await t.send("Runtime.evaluate", { expression: "document.getElementById('download').click()", userGesture: true });
    let file = null;
    for (let i = 0; i < 50 && !file; i++) {
      await new Promise((r) => setTimeout(r, 100));
      file = fs.readdirSync(into).find((f) => f.endsWith(".svg"));
    }
    if (!file) fail("no SVG was downloaded");
    else {
      const text = fs.readFileSync(path.join(into, file), "utf8");
      const parsed = await t.value(`(() => { const d = new DOMParser().parseFromString(${JSON.stringify(text)}, 'image/svg+xml');
        return { root: d.documentElement.nodeName, error: !!d.querySelector('parsererror'),
                 shapes: [...d.querySelectorAll('g')].filter((g) => g.querySelector('circle:not(.rim), polyline')).length }; })()`);
      if (parsed.root !== "svg" || parsed.error || parsed.shapes !== 5)
        fail("the downloaded SVG: " + JSON.stringify(parsed));
    }
    fs.rmSync(into, { recursive: true, force: true });
    await t.value("(() => { window.copiedText = null; navigator.clipboard.writeText = (s) => { window.copiedText = s; return Promise.resolve(); }; })()");
    await t.send("Runtime.evaluate", { expression: "document.getElementById('copy').click()", userGesture: true });
    await new Promise((r) => setTimeout(r, 100));
    const copied = await t.value("window.copiedText");
    if (copied !== after.lines) fail("the copied text is " + JSON.stringify(copied));
  }
  await t.close();
}

// Each way the module may fail to start leaves the sentence, fields that
// still take text, results that say nothing, and no uncaught error.
async function notStarting(b, problems) {
  const site = path.dirname(path.resolve(page));
  const ways = [
    { name: "without calculator-wasm.js", drop: "calculator-wasm.js" },
    { name: "without calculator.js", drop: "calculator.js" },
    { name: "without WebAssembly", before: "delete window.WebAssembly;" },
    { name: "with a corrupted module", write: ["calculator-wasm.js", 'var soddyWasm = "AGFzbQEAAAAB";\n'] },
  ];
  for (const w of ways) {
    const copy = fs.mkdtempSync(path.join(os.tmpdir(), "soddy-site-"));
    for (const f of fs.readdirSync(site))
      if (f !== w.drop) fs.copyFileSync(path.join(site, f), path.join(copy, f));
    if (w.write) fs.writeFileSync(path.join(copy, w.write[0]), w.write[1]);
    const before = problems.length;
    const t = await tab(b, { width: 1280, height: 800, deviceScaleFactor: 1, mobile: false },
      pathToFileURL(path.join(copy, "index.html")).href, w.before);
    let shown = false;
    for (let i = 0; i < 50 && !(shown = await t.value("!document.getElementById('failed').hidden")); i++)
      await new Promise((r) => setTimeout(r, 100));
    if (!shown) fail(w.name + ": no sentence says the calculator did not start");
    const state = await t.value(`(() => ({ results: document.getElementById('result-outer').textContent,
      editable: !document.getElementById('d1').disabled && !document.getElementById('d1').readOnly }))()`);
    if (state.results) fail(w.name + ": the results say " + state.results);
    if (!state.editable) fail(w.name + ": the fields do not take text");
    await new Promise((r) => setTimeout(r, 200));
    for (const p of problems.splice(before)) fail(w.name + ": " + p);
    await t.close();
    fs.rmSync(copy, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
