// Builds veldarin.html: `node assemble_page.mjs MODULE.wasm SOURCE_DIR OUT.html`.
// The template's {{...}} places take the style, the script with the module
// inside it, the Content-Security-Policy hashes of both, and the texts the
// page shows before any plan, which come from the module itself, so that
// the page and the console cannot differ in a word.
import { createHash } from 'node:crypto';
import { readFile, writeFile } from 'node:fs/promises';
import { join } from 'node:path';

// The page must stay small enough to open at once on a slow phone line.
const largestPage = 36 * 1024;

const [modulePath, sourceDir, pagePath] = process.argv.slice(2);
const moduleBytes = await readFile(modulePath);
const { instance } = await WebAssembly.instantiate(moduleBytes, {});
const planner = instance.exports;
planner._initialize();
const text = (length) =>
  new TextDecoder().decode(new Uint8Array(planner.memory.buffer, planner.veldarin_text(), length));

const escapeHtml = (value) =>
  value.replace(/[&<>"]/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' })[c]);
const hashOf = (source) => `'sha256-${createHash('sha256').update(source, 'utf8').digest('base64')}'`;

const style = (await readFile(join(sourceDir, 'page.css'), 'utf8')).trim();
const script = (await readFile(join(sourceDir, 'page.js'), 'utf8'))
  .trim()
  .replace("'{{module}}'", `'${moduleBytes.toString('base64')}'`);

const places = new Map([
  ['style', style],
  ['script', script],
  ['style_hash', hashOf(style)],
  ['script_hash', hashOf(script)],
  ['title', escapeHtml(text(planner.veldarin_title()))],
]);
for (let entry = 0; entry < 6; entry += 1) {
  places.set(`label:${entry}`, escapeHtml(text(planner.veldarin_entry_label(entry))));
}
for (const mode of [0, 1]) {
  places.set(`recipe:${mode}`, escapeHtml(text(planner.veldarin_recipe_name(BigInt(mode)))));
  const [rare, advanced, common] = text(planner.veldarin_material_costs(BigInt(mode))).split(' ');
  places.set(`rare:${mode}`, rare);
  places.set(`advanced:${mode}`, advanced);
  places.set(`common:${mode}`, common);
}
text(planner.veldarin_lines_without_plan())
  .trimEnd()
  .split('\n')
  .forEach((line, i) => places.set(`result:${i}`, escapeHtml(line)));

const template = await readFile(join(sourceDir, 'page.html'), 'utf8');
const page = template.replace(/\{\{([a-z_]+(?::\d)?)\}\}/g, (place, name) => {
  if (!places.has(name)) {
    throw new Error(`page.html: nothing to put in ${place}`);
  }
  return places.get(name);
});
const size = Buffer.byteLength(page);
if (size > largestPage) {
  throw new Error(`veldarin.html is ${size} bytes, over the ${largestPage} allowed`);
}
await writeFile(pagePath, page);
