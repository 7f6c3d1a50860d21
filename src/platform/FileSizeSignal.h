#pragma once

// A file-size limit (ulimit -f) would end the process with SIGXFSZ at the first write past
// it, the entry being saved lost. Ignored, the write fails as on a full disk: SQLite rolls
// the change back and the program reports it, the entry kept. Called once at the start.
void ignoreFileSizeSignal();
