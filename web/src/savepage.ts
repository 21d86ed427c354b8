// "Download this page": one HTML file that works offline from any folder,
// made from the page as it was loaded (never the results drawn since, whose
// downloads live only in this tab), with the WebAssembly module and the fonts
// put inside it.
import { BytesBase64 } from './base64';
import { inlineWasmId, WasmBase64 } from './wasm';

// Taken before the page changes anything.
const loaded = document.documentElement.cloneNode(true) as HTMLElement;

// Each url(./assets/font.woff2) of the style as a data: address, where it can be read.
async function InlineFonts(style: HTMLStyleElement): Promise<void> {
  let css = style.textContent ?? '';
  for (const reference of new Set(css.match(/url\(\.\/assets\/[^)]+\)/g) ?? [])) {
    try {
      const response = await fetch(new URL(reference.slice(4, -1), document.baseURI));
      if (!response.ok) continue;
      css = css.split(reference).join(`url(data:font/woff2;base64,${BytesBase64(new Uint8Array(await response.arrayBuffer()))})`);
    } catch {
      // Opened from disk: the copy names the font where it is, or falls back to the system's.
    }
  }
  style.textContent = css;
}

export async function ThisPage(): Promise<Blob> {
  const copy = loaded.cloneNode(true) as HTMLElement;
  // A copy of a copy holds the module already.
  if (!copy.querySelector(`#${inlineWasmId}`)) {
    const wasm = document.createElement('script');
    wasm.type = 'application/octet-stream';
    wasm.id = inlineWasmId;
    wasm.textContent = await WasmBase64();
    copy.querySelector('head')!.prepend(wasm);
  }
  for (const style of copy.querySelectorAll('style')) await InlineFonts(style);
  return new Blob(['<!doctype html>\n', copy.outerHTML], { type: 'text/html;charset=utf-8' });
}
