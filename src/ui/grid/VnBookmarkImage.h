#pragma once

// The image of a bookmarked row: a small tag with the bookmark's digit, in
// the grid's native cell and beside the bookmark menu items.

#include <QIcon>

class TVnGridModel;

/// The image of bookmark `number` (0 to 9); a null icon for any other number.
/// Made once per number and kept.
QIcon VnBookmarkIcon(int number);

/// Lets the grid draw each row's bookmark: fills the model's BookmarkImage
/// from the project's bookmarks. A lookup per painted row, never a walk.
void VnConnectBookmarkImages(TVnGridModel &model);
