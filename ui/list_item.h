// One row of a ListView. The cell texts live here, not in the control: the control asks
// for them through its display-information notification.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The list's image list and the edge length of its pictures.
struct ImageListInfo {
    HIMAGELIST handle = nullptr;
    int32_t size = 0;
};

class IListItem {
public:
    IListItem(const IListItem&) = delete;
    IListItem& operator=(const IListItem&) = delete;

    virtual void SetText(int32_t column, const std::string& text) = 0;
    virtual std::string GetText(int32_t column) const = 0;
    virtual std::vector<std::string> GetTexts() const = 0;
    virtual void SetImage(HBITMAP bitmap) = 0;
    virtual void SetBackColor(int32_t column, uint8_t red, uint8_t green, uint8_t blue) = 0;
    virtual void Select() = 0;
    virtual void Deselect() = 0;
    virtual bool IsSelected() const = 0;
    virtual void SetData(int32_t value) = 0;
    virtual void SetTag(const std::string& text) = 0;
    virtual std::string& GetTag() = 0;
    virtual int32_t GetData() const = 0;
    virtual HBITMAP GetImage() const = 0;

protected:
    IListItem() = default;
    ~IListItem() = default;
};

class ListItem final : public IListItem {
public:
    // Appends an item at position `position` of `list`, with this object as its parameter.
    ListItem(HWND list, ImageListInfo* images, int position);

    void SetText(int32_t column, const std::string& text) override;
    std::string GetText(int32_t column) const override;
    std::vector<std::string> GetTexts() const override;
    void SetImage(HBITMAP bitmap) override;
    void SetBackColor(int32_t column, uint8_t red, uint8_t green, uint8_t blue) override;
    void Select() override;
    void Deselect() override;
    bool IsSelected() const override;
    void SetData(int32_t value) override;
    void SetTag(const std::string& text) override;
    std::string& GetTag() override;
    int32_t GetData() const override;
    HBITMAP GetImage() const override;

    // The background of the whole row, the gaps between its cells included, and of every
    // cell without a colour of its own.
    void SetRowColor(uint8_t red, uint8_t green, uint8_t blue);
    COLORREF GetBackColor(int32_t column) const;
    // The row's tick box, shown once the list shows tick boxes.
    void SetTicked(bool ticked);
    bool IsTicked() const;
    // The item's position now: sorting moves items, so it is looked up by the item
    // parameter rather than taken from `index`. -1 when the item is gone.
    int CurrentPosition() const;
    // The stored text of `column`, created empty when missing; the control reads it
    // through the returned pointer until the text changes.
    char* DisplayText(int32_t column);

    HWND listWindow;
    HBITMAP image = nullptr;
    ImageListInfo* imageList;
    LVITEMA itemInfo{};
    std::map<int32_t, std::string> texts;
    std::map<int32_t, COLORREF> backColors;
    int32_t index;
    std::string tag;
    int32_t imageIndex = -1;
    COLORREF textColor = 0;
    COLORREF rowColor = RGB(255, 255, 255);
    int32_t data = 0;
};
