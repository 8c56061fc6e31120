// Building the page's elements in code.

// An element with attributes ("text" sets its text; false, null and undefined leave an attribute
// out, true sets it empty) and children (falsy ones skipped).
export function element(tag, attributes = {}, ...children) {
  const e = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes)) {
    if (value === undefined || value === null || value === false) continue;
    if (name === "text") e.textContent = value;
    else e.setAttribute(name, value === true ? "" : value);
  }
  for (const child of children) if (child) e.append(child);
  return e;
}
