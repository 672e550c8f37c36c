// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the files the user gives the page and handing files back: downloads, and writing back to an
// opened file through the File System Access API where the browser has it.

export interface PickedFile {
    file: File;
    handle: FileSystemFileHandleLike | null;
}

// The part of the File System Access API the page uses; absent from other browsers and from the DOM
// typings of the toolchain.
export interface FileSystemFileHandleLike {
    kind: "file";
    name: string;
    getFile(): Promise<File>;
    createWritable(): Promise<{
        write(data: BufferSource): Promise<void>;
        close(): Promise<void>;
        abort(): Promise<void>;
    }>;
}

interface PickerWindow {
    showOpenFilePicker?: (options?: object) => Promise<FileSystemFileHandleLike[]>;
}

export function canOpenInPlace(): boolean {
    return typeof (window as unknown as PickerWindow).showOpenFilePicker === "function";
}

export async function pickInPlace(): Promise<PickedFile[]> {
    const picker = (window as unknown as PickerWindow).showOpenFilePicker;
    if (!picker) {
        return [];
    }
    const handles = await picker({ multiple: true });
    return Promise.all(handles.map(async (handle) => ({ file: await handle.getFile(), handle })));
}

// The files of a drop, with their handles where the browser gives them (they must be asked for before
// the drop event returns).
export function droppedFiles(transfer: DataTransfer): Promise<PickedFile[]> {
    const items = Array.from(transfer.items).filter((item) => item.kind === "file");
    return Promise.all(
        items.map(async (item) => {
            const file = item.getAsFile();
            const withHandle = item as DataTransferItem & {
                getAsFileSystemHandle?: () => Promise<FileSystemFileHandleLike | null>;
            };
            const pending = withHandle.getAsFileSystemHandle ? withHandle.getAsFileSystemHandle() : null;
            const handle = pending ? await pending.catch(() => null) : null;
            return { file: file!, handle: handle && handle.kind === "file" ? handle : null };
        })
    ).then((files) => files.filter((picked) => picked.file));
}

// At most `limit` bytes of the file; a file that is longer is refused by the caller before it is read.
export async function readBytes(file: Blob, limit: number): Promise<Uint8Array> {
    return new Uint8Array(await (file.size > limit ? file.slice(0, limit) : file).arrayBuffer());
}

export function download(bytes: Uint8Array, name: string): void {
    const url = URL.createObjectURL(new Blob([bytes as BlobPart], { type: "application/octet-stream" }));
    const link = document.createElement("a");
    link.href = url;
    link.download = name;
    link.hidden = true;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60_000);
}

// The browser writes into a copy and puts it in the file's place on close; a write that fails is
// aborted, so that the file keeps its old bytes and the copy goes.
export async function writeBack(handle: FileSystemFileHandleLike, bytes: Uint8Array): Promise<void> {
    const writable = await handle.createWritable();
    try {
        await writable.write(bytes as BufferSource);
    } catch (error) {
        await writable.abort().catch(() => undefined);
        throw error;
    }
    await writable.close();
}
