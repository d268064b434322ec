#pragma once

class QWebEngineProfile;

namespace quillon {

// Every download the profile's pages ask for is saved through Downloads: in its folder, under
// a cleaned name that overwrites nothing, its outcome announced when it ends.
void saveDownloads(QWebEngineProfile* profile);

}  // namespace quillon
