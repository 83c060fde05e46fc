// Hands the three fields to the calculator's module on every change and
// shows what it answers, as it stands: the page makes no number of its own
// but a dragged circle's new diameter. A screen reader hears the results
// once typing pauses, or on Enter. The address keeps the three fields as
// typed (#1,2,3). Where the module does not start, one sentence says so
// and the fields stay.
"use strict";
(function () {
  var fields = [1, 2, 3].map(function (i) {
    return document.getElementById("d" + i);
  });
  var byId = function (id) { return document.getElementById(id); };
  var module = null;
  var answer = null, held = null;
  var pause = null;
  var drag = null;

  // The fields from the address, where it holds three of them.
  function fromAddress() {
    var parts = location.hash.slice(1).split(",");
    if (parts.length !== 3) return;
    try {
      parts = parts.map(decodeURIComponent);
    } catch (e) {
      return;
    }
    fields.forEach(function (f, i) { f.value = parts[i]; });
  }
  // The fields into the address, in place: no new history entry.
  function toAddress() {
    var hash = "#" + fields.map(function (f) {
      return encodeURIComponent(f.value);
    }).join(",");
    if (location.hash !== hash) history.replaceState(null, "", hash);
  }

  // A JavaScript string as a C string on the module's heap.
  function heap(text) {
    var n = module.lengthBytesUTF8(text) + 1;
    var at = module._malloc(n);
    module.stringToUTF8(text, at, n);
    return at;
  }

  // The results, told to a screen reader.
  function announce() {
    clearTimeout(pause);
    pause = null;
    byId("announce").textContent = results().join(" ");
  }
  function results() {
    return ["report-outer", "result-outer", "report-inner", "result-inner"]
      .map(function (id) { return byId(id).textContent; })
      .filter(function (t) { return t; });
  }

  // The module's answer, in the frame of view where one is held.
  function show(view) {
    var args = fields.map(function (f) { return heap(f.value); });
    var at = view
      ? held(args[0], args[1], args[2], view[0], view[1], view[2])
      : answer(args[0], args[1], args[2]);
    var text = module.UTF8ToString(at);
    args.forEach(function (a) { module._free(a); });
    var shown = { "report-outer": "", "report-inner": "" };
    var picture = "", note = "", table = "";
    text.split("\n").forEach(function (line) {
      var part = line.split("\t");
      if (part[0] === "field") {
        var n = Number(part[1]);
        byId("label" + n).textContent = part[2];
        fields[n - 1].placeholder = part[3];
        byId("used" + n).textContent = part[4] === "1"
          ? "Uses " + part[5] + "."
          : "Uses the default, " + part[5] + ".";
      } else if (part[0] === "report") {
        shown["report-" + part[1]] = part[2];
      } else if (part[0] === "result") {
        shown["result-" + part[1]] = part[2];
      } else if (part[0] === "svg") {
        picture = part[1];
      } else if (part[0] === "note") {
        note = part[1];
      } else if (part[0] === "table") {
        table = part[1];
      }
    });
    Object.keys(shown).forEach(function (id) {
      byId(id).textContent = shown[id];
    });
    byId("picture").innerHTML = picture;
    byId("note").textContent = note;
    byId("table").innerHTML = table;
  }

  function typed() {
    toAddress();
    show();
    clearTimeout(pause);
    pause = setTimeout(announce, 500);
  }

  // Dragging a given circle's rim sets its diameter: the distance from its
  // centre, in the frame held from the drag's start, never below a small
  // positive one, and with the sign it had (an enclosing circle stays one).
  function point(svg, e) {
    var p = svg.createSVGPoint();
    p.x = e.clientX;
    p.y = e.clientY;
    return p.matrixTransform(svg.getScreenCTM().inverse());
  }
  function grab(e) {
    var rim = e.target.closest ? e.target.closest("circle.rim") : null;
    if (!rim || !module) return;
    var svg = rim.ownerSVGElement;
    var groups = Array.prototype.slice.call(svg.querySelectorAll("g"));
    drag = {
      circle: groups.indexOf(rim.parentNode),
      view: svg.getAttribute("data-view").split(" ").map(Number),
      pointer: e.pointerId,
      sign: rim.parentNode.classList.contains("enclosing") ? -1 : 1,
    };
    byId("picture").setPointerCapture(e.pointerId);
    e.preventDefault();
  }
  function move(e) {
    if (!drag || e.pointerId !== drag.pointer) return;
    var svg = byId("picture").querySelector("svg");
    var c = svg && svg.querySelectorAll("g")[drag.circle].querySelector("circle");
    if (!c) return;
    var p = point(svg, e);
    var r = Math.hypot(p.x - Number(c.getAttribute("cx")),
      p.y - Number(c.getAttribute("cy")));
    var d = drag.sign * 2 * Math.max(r, 2) / drag.view[2];
    fields[drag.circle].value = String(Number(d.toPrecision(7)));
    toAddress();
    show(drag.view);
  }
  function drop(e) {
    if (!drag || e.pointerId !== drag.pointer) return;
    drag = null;
    show();
    announce();
  }

  // The picture alone, as a file of its own, each shape with the styles
  // the page gives it written on it.
  var styled = ["fill", "fill-opacity", "stroke", "stroke-width",
    "stroke-dasharray", "vector-effect", "font-family", "font-size",
    "text-anchor"];
  function download() {
    var svg = byId("picture").querySelector("svg");
    if (!svg) return;
    var copy = svg.cloneNode(true);
    var from = svg.querySelectorAll("*"), to = copy.querySelectorAll("*");
    Array.prototype.forEach.call(from, function (e, i) {
      var st = getComputedStyle(e);
      to[i].setAttribute("style", styled.map(function (p) {
        return p + ":" + st.getPropertyValue(p);
      }).join(";"));
    });
    Array.prototype.forEach.call(copy.querySelectorAll(".rim"), function (r) {
      r.parentNode.removeChild(r);
    });
    copy.setAttribute("xmlns", "http://www.w3.org/2000/svg");
    copy.setAttribute("style", "background:" + getComputedStyle(svg).backgroundColor);
    var text = new XMLSerializer().serializeToString(copy);
    var a = document.createElement("a");
    a.href = URL.createObjectURL(new Blob([text], { type: "image/svg+xml" }));
    a.download = "soddy-circles.svg";
    document.body.appendChild(a);
    a.click();
    document.body.removeChild(a);
    setTimeout(function () { URL.revokeObjectURL(a.href); }, 1000);
  }
  function copyResults() {
    var text = [byId("result-outer").textContent,
      byId("result-inner").textContent].join("\n") + "\n";
    var said = function () { byId("copied").textContent = "Copied."; };
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(text).then(said, function () {
        byId("copied").textContent = "This browser would not copy them.";
      });
    }
  }

  function failed() {
    byId("failed").hidden = false;
  }

  fromAddress();
  // The module's WebAssembly, from its script: handed over, it is fetched
  // from nowhere. Any part missing (a file, WebAssembly itself) or failing
  // leaves the sentence.
  try {
    if (typeof WebAssembly !== "object" || typeof soddyWasm !== "string" ||
        typeof soddyModule !== "function") {
      failed();
      return;
    }
    var bytes = Uint8Array.from(atob(soddyWasm), function (c) {
      return c.charCodeAt(0);
    });
    soddyWasm = null;
    soddyModule({ wasmBinary: bytes, printErr: function () {} }).then(function (m) {
      module = m;
      answer = m.cwrap("soddy_page", "number", ["number", "number", "number"]);
      held = m.cwrap("soddy_page_held", "number",
        ["number", "number", "number", "number", "number", "number"]);
      fields.forEach(function (f) { f.addEventListener("input", typed); });
      byId("replies").addEventListener("submit", function (e) {
        e.preventDefault();
        show();
        announce();
      });
      window.addEventListener("hashchange", function () {
        fromAddress();
        show();
      });
      var picture = byId("picture");
      picture.addEventListener("pointerdown", grab);
      picture.addEventListener("pointermove", move);
      picture.addEventListener("pointerup", drop);
      picture.addEventListener("pointercancel", drop);
      // A touch on a rim drags it, rather than scroll the page.
      picture.addEventListener("touchstart", function (e) {
        if (e.target.closest && e.target.closest("circle.rim")) e.preventDefault();
      }, { passive: false });
      byId("download").addEventListener("click", download);
      byId("copy").addEventListener("click", copyResults);
      show();
    }, failed).catch(failed);
  } catch (e) {
    failed();
  }
})();
