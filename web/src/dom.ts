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

// A count with its noun: "1 class", "808 classes".
export function counted(count: number, one: string, many: string): string {
  return `${count.toLocaleString('en')} ${count === 1 ? one : many}`;
}

// A download link to the file; the previous link's memory is given back.
export function setDownload(link: HTMLAnchorElement, blob: Blob, fileName: string): void {
  clearDownload(link);
  link.href = URL.createObjectURL(blob);
  link.download = fileName;
}

export function clearDownload(link: HTMLAnchorElement): void {
  if (link.href.startsWith('blob:')) URL.revokeObjectURL(link.href);
  link.removeAttribute('href');
  link.removeAttribute('download');
}

// "1 class" in a sentence's own words where a count is one.
export function plural(count: number, one: string, many: string): string {
  return count === 1 ? one : many;
}
