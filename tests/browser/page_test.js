// The web page in headless Chromium, driven through the DevTools protocol
// on a pipe (no package, no browser download): it is opened from a file,
// a table of replies is typed into its fields, and each time its result
// lines must be the native calculator's, its circles must touch as the
// rule says, and the page must log no error and make no http(s) request.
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

// The shapes of the picture, in its frame's units.
const shapes = `(() => [...document.querySelectorAll("#picture g")].map((g) => {
  const c = g.querySelector("circle"), p = g.querySelector("polyline");
  return {
    role: g.getAttribute("class"),
    circle: c && ["cx", "cy", "r"].map((a) => Number(c.getAttribute(a))),
    points: p && p.getAttribute("points").trim().split(/\\s+/)
      .map((xy) => xy.split(",").map(Number)),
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

async function main() {
  const b = browser();
  const problems = [];
  b.listeners.push((m) => {
    if (m.method === "Runtime.exceptionThrown")
      problems.push("exception: " + JSON.stringify(m.params.exceptionDetails));
    if (m.method === "Runtime.consoleAPICalled" &&
        (m.params.type === "error" || m.params.type === "warning"))
      problems.push("console: " + JSON.stringify(m.params.args));
    if (m.method === "Log.entryAdded" && m.params.entry.level === "error")
      problems.push("log: " + m.params.entry.text);
    if (m.method === "Network.requestWillBeSent" &&
        /^https?:/i.test(m.params.request.url))
      problems.push("request: " + m.params.request.url);
  });
  try {
    const { targetId } = await b.send("Target.createTarget", { url: "about:blank" });
    const { sessionId } = await b.send("Target.attachToTarget", { targetId, flatten: true });
    const send = (method, params) => b.send(method, params, sessionId);
    for (const domain of ["Page", "Runtime", "Log", "Network"])
      await send(domain + ".enable");
    const value = async (expression) =>
      (await send("Runtime.evaluate", { expression, returnByValue: true })).result.value;

    await send("Page.navigate", { url: pathToFileURL(path.resolve(page)).href });
    // The results show as soon as the page has loaded, from the defaults.
    for (let i = 0; i < 100 && !(await value(
      "document.getElementById('result-outer').textContent")); i++)
      await new Promise((r) => setTimeout(r, 100));
    const start = await value("document.getElementById('result-outer').textContent");
    if (start !== "Diameter of outer Soddy circle = 0.5366004")
      fail("on opening, the outer line is " + JSON.stringify(start));
    if (await value("document.title") !== "Soddy circles") fail("the title");
    const placeholders = await value("[1, 2, 3].map((i) => document.getElementById('d' + i).placeholder).join(' ')");
    if (placeholders !== "0.245 0.249 0.253") fail("the defaults shown: " + placeholders);

    // Tab goes from field to field.
    await value("document.getElementById('d1').focus()");
    for (const want of ["d2", "d3"]) {
      await send("Input.dispatchKeyEvent", { type: "keyDown", key: "Tab", code: "Tab", windowsVirtualKeyCode: 9 });
      await send("Input.dispatchKeyEvent", { type: "keyUp", key: "Tab", code: "Tab", windowsVirtualKeyCode: 9 });
      const at = await value("document.activeElement.id");
      if (at !== want) fail("Tab reached " + at + ", not " + want);
    }

    for (const r of replies) {
      const name = JSON.stringify(r.map((s) => s.length > 20 ? s.slice(0, 8) + "..." : s));
      // Typed as a user types: into the emptied field, then Enter.
      for (let i = 0; i < 3; i++) {
        await value(`(() => { const f = document.getElementById('d${i + 1}'); f.focus(); f.select(); })()`);
        await send("Input.dispatchKeyEvent", { type: "keyDown", key: "Backspace", code: "Backspace", windowsVirtualKeyCode: 8 });
        await send("Input.dispatchKeyEvent", { type: "keyUp", key: "Backspace", code: "Backspace", windowsVirtualKeyCode: 8 });
        if (r[i]) await send("Input.insertText", { text: r[i] });
      }
      await send("Input.dispatchKeyEvent", { type: "keyDown", key: "Enter", code: "Enter", windowsVirtualKeyCode: 13, text: "\r" });
      await send("Input.dispatchKeyEvent", { type: "keyUp", key: "Enter", code: "Enter", windowsVirtualKeyCode: 13 });

      const got = await value(`(() => {
        const t = (id) => document.getElementById(id).textContent;
        return { lines: t('result-outer') + '\\n' + t('result-inner') + '\\n',
                 reports: [t('report-outer'), t('report-inner')].filter((s) => s).map((s) => s + '\\n').join(''),
                 text: document.body.innerText, note: t('note'),
                 values: [1, 2, 3].map((i) => document.getElementById('d' + i).value) };
      })()`);
      const want = native(r);
      if (got.values.join("\n") !== r.join("\n")) fail(name + ": the fields hold what was typed");
      if (got.lines !== want.lines)
        fail(name + ": " + JSON.stringify(got.lines) + " instead of " + JSON.stringify(want.lines));
      if (got.reports !== want.reports)
        fail(name + ": reports " + JSON.stringify(got.reports) + " instead of " + JSON.stringify(want.reports));
      if (/undefined|NaN/.test(got.text)) fail(name + ": the page shows undefined or NaN");

      const s = await value(shapes);
      const drawable = !/^(inf|nan|0|-1)$/.test(r[0]);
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
      for (const soddyCircle of s.filter((x) => !x.role.startsWith("given")))
        for (let i = 0; i < 3; i++)
          if (!touching(given[i], soddyCircle))
            fail(name + ": the " + soddyCircle.role + " circle does not touch given circle " + i);
      for (const x of s) {
        const numbers = (x.circle || []).concat(...(x.points || []));
        if (numbers.some((v) => !Number.isFinite(v) || Math.abs(v) > 1e5))
          fail(name + ": coordinates far past the frame");
      }
      if (r[0] === "4" && !s.find((x) => x.role === "outer").points)
        fail(name + ": the outer circle is not drawn as a line");
    }
    for (const p of problems) fail(p);
  } finally {
    await b.close();
  }
  console.log(failures ? failures + " failures" : "the page gives the console's bytes for " + replies.length + " replies");
  process.exit(failures ? 1 : 0);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
