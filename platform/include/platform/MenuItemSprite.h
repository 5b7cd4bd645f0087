#pragma once
// A menu item shown by one of three nodes (usually sprites), its children: the normal picture, the
// picture while selected and the picture while disabled. A missing selected or disabled picture
// shows the normal one. The item's content size is the normal picture's; the pictures get the
// anchor (0, 0), so at (0, 0) they fill the item.

#include "platform/MenuItem.h"

namespace platform {

class MenuItemSprite : public MenuItem {
public:
    // Null when there is no normal picture.
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr, Callback callback = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, Callback callback) {
        return create(normal, selected, nullptr, std::move(callback));
    }

    // Replacing a picture removes the old one from the item.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return m_normal; }
    Node* getSelectedImage() const { return m_selectedImage; }
    Node* getDisabledImage() const { return m_disabled; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemSprite();
    bool initWithImages(Node* normal, Node* selected, Node* disabled, Callback callback);
    // Shows the one picture that fits the state and hides the others.
    void updateImagesVisibility();

private:
    void replaceImage(Node*& slot, Node* image);

    Node* m_normal = nullptr;          // children of the item
    Node* m_selectedImage = nullptr;
    Node* m_disabled = nullptr;
};

}  // namespace platform
