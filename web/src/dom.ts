// Small helpers for building the page's elements.

export function byId<T extends HTMLElement = HTMLElement>(id: string): T {
  const element = document.getElementById(id);
  if (!element) throw new Error(`no element #${id}`);
  return element as T;
}

type Child = Node | string | null | undefined | false;

export function el<K extends keyof HTMLElementTagNameMap>(
  tag: K,
  attributes: Record<string, string> = {},
  ...children: Child[]
): HTMLElementTagNameMap[K] {
  const element = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes)) element.setAttribute(name, value);
  for (const child of children) if (child !== null && child !== undefined && child !== false) element.append(child);
  return element;
}

export function show(id: string, visible = true): void {
  byId(id).hidden = !visible;
}

// One formatter for every number shown: toLocaleString makes a new one each call, which shows in a page's tasks.
const numbers = new Intl.NumberFormat('en');

// A number with its thousands grouped: "106,697".
export function grouped(count: number): string {
  return numbers.format(count);
}

// A count with its noun: "1 class", "808 classes".
export function counted(count: number, one: string, many: string): string {
  return `${grouped(count)} ${count === 1 ? one : many}`;
}

// A download link to the file, at the address the worker made or at one made
// here; the previous link's memory is given back.
export function setDownload(link: HTMLAnchorElement, blob: Blob, fileName: string, url = ''): void {
  clearDownload(link);
  link.href = url || URL.createObjectURL(blob);
  link.download = fileName;
}

export function clearDownload(link: HTMLAnchorElement): void {
  if (link.href.startsWith('blob:')) URL.revokeObjectURL(link.href);
  link.removeAttribute('href');
  link.removeAttribute('download');
}
