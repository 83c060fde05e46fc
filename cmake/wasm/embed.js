// Writes a WebAssembly module as a classic script that holds it in base64,
// for a page that must load nothing but scripts (one opened from a file):
//   node embed.js <module.wasm> <out.js> <variable>
"use strict";
const fs = require("fs");
const [wasm, out, name] = process.argv.slice(2);
const text = fs.readFileSync(wasm).toString("base64");
fs.writeFileSync(out, "var " + name + " = \"" + text + "\";\n");
