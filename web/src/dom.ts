// SPDX-License-Identifier: GPL-3.0-or-later
// Small helpers over the page's elements.

export function byId<T extends HTMLElement>(id: string): T {
    const element = document.getElementById(id);
    if (!element) {
        throw new Error(`the page has no element #${id}`);
    }
    return element as T;
}

// Replaces a list's lines, keeping nothing selected.
export function setOptions(select: HTMLSelectElement, texts: readonly string[]): void {
    const fragment = document.createDocumentFragment();
    for (const text of texts) {
        const option = document.createElement("option");
        option.text = text;
        fragment.append(option);
    }
    select.replaceChildren(fragment);
    select.selectedIndex = -1;
}

// Updates the lines' texts in place where they differ, so that the selection and scrolling stay.
export function updateOptions(select: HTMLSelectElement, texts: readonly string[]): void {
    if (select.options.length !== texts.length) {
        const selected = select.selectedIndex;
        setOptions(select, texts);
        select.selectedIndex = selected < texts.length ? selected : -1;
        return;
    }
    texts.forEach((text, i) => {
        const option = select.options[i];
        if (option.text !== text) {
            option.text = text;
        }
    });
}

// A box's text is stored when the user presses Enter in it or leaves it changed; a choice or a check box
// when it changes.
export function commitOn(box: HTMLInputElement | HTMLSelectElement, commit: () => void): void {
    box.addEventListener("change", commit);
    if (box instanceof HTMLInputElement && box.type !== "checkbox") {
        box.addEventListener("keydown", (event) => {
            if (event.key === "Enter" && !event.isComposing) {
                event.preventDefault();
                commit();
            }
        });
    }
}
