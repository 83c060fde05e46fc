// Hands the three fields to the calculator's module on every change and
// shows what it answers, as it stands: the page makes no number of its own.
// A screen reader hears the results once typing pauses, or on Enter. Where
// the module does not start, one sentence says so and the fields stay.
"use strict";
(function () {
  var fields = [1, 2, 3].map(function (i) {
    return document.getElementById("d" + i);
  });
  var byId = function (id) { return document.getElementById(id); };
  var module = null;
  var answer = null;
  var pause = null;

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
    byId("announce").textContent = ["report-outer", "result-outer",
      "report-inner", "result-inner"].map(function (id) {
      return byId(id).textContent;
    }).filter(function (t) { return t; }).join(" ");
  }

  function show() {
    var args = fields.map(function (f) { return heap(f.value); });
    var text = module.UTF8ToString(answer(args[0], args[1], args[2]));
    args.forEach(function (at) { module._free(at); });
    var shown = { "report-outer": "", "report-inner": "" };
    var picture = "", note = "";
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
      }
    });
    Object.keys(shown).forEach(function (id) {
      byId(id).textContent = shown[id];
    });
    byId("picture").innerHTML = picture;
    byId("note").textContent = note;
  }

  function typed() {
    show();
    clearTimeout(pause);
    pause = setTimeout(announce, 500);
  }

  function failed() {
    byId("failed").hidden = false;
  }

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
      fields.forEach(function (f) { f.addEventListener("input", typed); });
      byId("replies").addEventListener("submit", function (e) {
        e.preventDefault();
        show();
        announce();
      });
      show();
    }, failed).catch(failed);
  } catch (e) {
    failed();
  }
})();
