#pragma once
// One item shown by an item view; derived views keep their text, picture or
// value in a subclass.
class CQxViewItem {
public:
    virtual ~CQxViewItem() = default;
};
