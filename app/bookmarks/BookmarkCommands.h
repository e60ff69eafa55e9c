#pragma once

class TCommandTable;
struct TAppContext;
struct TBookmark;

// Add Bookmark, the Bookmarks submenu (rebuilt with one entry per bookmark
// each time it opens) and Organize Bookmarks ("Edit Bookmarks").
void ConnectBookmarkCommands(TCommandTable &t, TAppContext &context);

// Opens the bookmark's file as a document (or activates it) and puts the
// caret at its position, clamped to the text.
void OpenBookmark(TAppContext &context, const TBookmark &bookmark);
