// The page around the show: fetches the data with a progress bar, hands it to
// the program's file system, starts the program (still mode, index.html?at=T
// or ?at=T1,T2,..., at once), offers Play when the show is loaded, holds the
// soundtrack's audio element, and shows the program's messages and the end.
// The program talks to it through tessalinePage (platform_web/).
"use strict";

const stillAt = new URLSearchParams(location.search).get("at");
// Read by the program from data/ in its working directory, as natively.
const dataFiles = ["data.dat", "tris2.md2"];
const musicFile = "soul.mp3";

const tessalinePage = {
  // Script errors and the program's messages, in order (the browser tests read them).
  errors: [],
  messages: [],
  // What the program writes to standard output and error, line by line.
  log: [],
  playClickedAt: 0,
  firstFrameMs: null,  // from the Play click
  firstFrameSincePageOpenMs: null,
  state: "loading",
  escapeLocked: false,  // Escape reaches the show in fullscreen (see below)

  // A problem the show put in a box is also in its list of resource
  // problems, which the program shows too: each text once.
  showMessage(caption, text) {
    if (this.messages.includes(caption + ": " + text)) return;
    this.messages.push(caption + ": " + text);
    const panel = document.getElementById("messages");
    const line = document.createElement("p");
    const heading = document.createElement("strong");
    heading.textContent = caption;
    line.append(heading, document.createElement("br"), text);
    panel.appendChild(line);
    panel.hidden = false;
  },

  // Still mode: each drawn still, as {at: "T", png: data URL}.
  stills: [],
  keepStill(at) {
    this.stills.push({ at, png: document.getElementById("canvas").toDataURL("image/png") });
  },

  showReady() {
    const play = document.getElementById("play-button");
    document.getElementById("progress-text").textContent = "Ready";
    this.state = "ready";
    play.disabled = false;
    play.focus();
  },

  showPlaying() {
    this.firstFrameMs = performance.now() - this.playClickedAt;
    this.firstFrameSincePageOpenMs = performance.now();
    this.state = "playing";
    document.getElementById("title").hidden = true;
  },

  // Frame times per slot while playing: [frames, milliseconds] by slot.
  frames: 0,
  slotFrameTimes: {},
  lastFrameAt: 0,
  noteFrame(slot) {
    const now = performance.now();
    if (this.frames > 0) {
      const times = this.slotFrameTimes[slot] || (this.slotFrameTimes[slot] = [0, 0]);
      times[0]++;
      times[1] += now - this.lastFrameAt;
    }
    this.frames++;
    this.lastFrameAt = now;
  },

  showEnd() {
    this.state = "ended";
    if (document.fullscreenElement) document.exitFullscreen();
    document.getElementById("end").hidden = false;
  },

  // The soundtrack, decoded by the browser. The program starts it with its
  // first frame and checks it against the show's clock every frame
  // (platform_web/music_in_step.h says why the music is what moves).
  music: {
    audio: null,
    offset: 0,
    startedAt: 0,
    corrections: 0,  // jumps
    lastSeekAt: -Infinity,
    lastDrift: 0,
    usable() {
      return this.audio !== null && !this.audio.error;
    },
    play(fromSeconds) {
      this.offset = fromSeconds;
      this.startedAt = performance.now();
      this.audio.currentTime = fromSeconds;
      this.audio.play().catch((error) => {
        tessalinePage.showMessage("Error", "The browser did not let the music play (" +
          error.message + ")");
      });
    },
    stop() {
      if (this.audio) this.audio.pause();
    },
    // A quarter of a second off is plainly out of step: the music jumps to
    // where it should be, at most every two seconds (a seek takes a while to
    // settle, more so while the machine is busy, and checking again before
    // it has would jump again and again). A smaller drift, such as the late
    // start of playback, is taken up by playing 2 % faster or slower with
    // the pitch kept, which is not heard.
    keepInStep() {
      const audio = this.audio;
      if (!audio || audio.paused || audio.ended || audio.seeking || audio.readyState < 3) return;
      const now = performance.now();
      const expected = this.offset + (now - this.startedAt) / 1000;
      if (!(expected < audio.duration)) return;
      this.lastDrift = audio.currentTime - expected;
      const drift = Math.abs(this.lastDrift);
      if (drift > 0.25 && now - this.lastSeekAt > 2000) {
        audio.playbackRate = 1;
        audio.currentTime = expected;
        this.lastSeekAt = now;
        this.corrections++;
      } else if (drift > 0.02) {
        audio.preservesPitch = true;
        audio.playbackRate = this.lastDrift < 0 ? 1.02 : 0.98;
      } else if (drift < 0.005) {
        audio.playbackRate = 1;
      }
    },
  },
};

window.addEventListener("error", (event) => {
  tessalinePage.errors.push(String(event.message));
});
window.addEventListener("unhandledrejection", (event) => {
  tessalinePage.errors.push(String(event.reason));
});

// Fetches url, reporting bytes as they arrive; null when the server has no
// such file (the program then says what is missing, in its own words).
async function fetchWithProgress(url, onBytes) {
  const response = await fetch(url);
  if (!response.ok) return null;
  const reader = response.body.getReader();
  const chunks = [];
  let length = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    chunks.push(value);
    length += value.length;
    onBytes(value.length);
  }
  const bytes = new Uint8Array(length);
  let at = 0;
  for (const chunk of chunks) {
    bytes.set(chunk, at);
    at += chunk.length;
  }
  return bytes;
}

async function headSize(url) {
  try {
    const response = await fetch(url, { method: "HEAD" });
    return response.ok ? Number(response.headers.get("Content-Length") || 0) : 0;
  } catch (error) {
    return 0;
  }
}

async function fetchAll(names) {
  const progress = document.getElementById("progress");
  const text = document.getElementById("progress-text");
  const sizes = await Promise.all(names.map(headSize));
  const total = sizes.reduce((a, b) => a + b, 0);
  let received = 0;
  const show = () => {
    progress.value = total ? Math.min(1, received / total) : 0;
    text.textContent = "Loading " + (received / 1048576).toFixed(1) + " of " +
      (total / 1048576).toFixed(1) + " MB";
  };
  show();
  return Promise.all(names.map((name) => fetchWithProgress(name, (n) => {
    received += n;
    show();
  })));
}

// The program's runtime: the page calls main itself once the files are in.
const runtimeReady = new Promise((resolve) => {
  window.Module = {
    canvas: document.getElementById("canvas"),
    noInitialRun: true,
    onRuntimeInitialized: resolve,
    print: (text) => {
      tessalinePage.log.push(text);
      console.log(text);
    },
    printErr: (text) => {
      tessalinePage.log.push(text);
      console.warn(text);
    },
    onAbort: (what) => tessalinePage.errors.push("abort: " + what),
  };
});
const programScript = document.createElement("script");
programScript.src = "tessaline.js";
document.body.appendChild(programScript);

function writeDataFiles(contents) {
  Module.FS.mkdir("/data");
  dataFiles.forEach((name, i) => {
    if (contents[i]) Module.FS.writeFile("/data/" + name, contents[i]);
  });
}

async function startStill() {
  document.body.classList.add("still");
  document.getElementById("title").hidden = true;
  const contents = await fetchAll(dataFiles);
  await runtimeReady;
  writeDataFiles(contents);
  tessalinePage.state = "still";
  Module.callMain(["--at", stillAt]);
}

// In fullscreen a browser takes Escape to leave it, and the show would need a
// second press to end. Where the browser lets a page lock the key
// (Chromium's keyboard lock), Escape reaches the show at once, as in the
// native fullscreen; holding it still leaves fullscreen.
// The lock comes a moment after fullscreen does; escapeLocked says when it holds.
document.addEventListener("fullscreenchange", () => {
  tessalinePage.escapeLocked = false;
  if (!navigator.keyboard || !navigator.keyboard.lock) return;
  if (document.fullscreenElement) {
    navigator.keyboard.lock(["Escape"]).then(() => {
      tessalinePage.escapeLocked = document.fullscreenElement !== null;
    }, () => {});
  } else {
    navigator.keyboard.unlock();
  }
});

async function startTitle() {
  const play = document.getElementById("play-button");
  document.getElementById("again-button").addEventListener("click", () => location.reload());
  const contents = await fetchAll(dataFiles.concat([musicFile]));
  const music = contents.pop();
  if (music) {
    const audio = new Audio(URL.createObjectURL(new Blob([music], { type: "audio/mpeg" })));
    audio.preload = "auto";
    tessalinePage.music.audio = audio;
  }
  await runtimeReady;
  writeDataFiles(contents);
  document.getElementById("progress-text").textContent = "Preparing the show…";
  // Runs before the program's own click handler, which starts the frames.
  play.addEventListener("click", () => {
    play.disabled = true;
    tessalinePage.playClickedAt = performance.now();
    tessalinePage.state = "starting";
    document.getElementById("canvas").focus();
  }, { once: true });
  // The program loads everything, then calls showReady.
  Module.callMain([]);
}

if (stillAt !== null) {
  startStill();
} else {
  startTitle();
}
