#include "qt/Accessible.h"

#include <functional>

#include <QAccessibleWidget>

#include "qt/UFrmResult.h"
#include "qt/UReference.h"
#include "qt/Unit1.h"
#include "qt/Widgets.h"

namespace forms {

namespace {

// A panel reads as its text; an empty one that holds controls is only their
// frame. A panel given a name of its own reads as that name alone, its cells
// not apart from it.
class PanelInterface : public QAccessibleWidget {
public:
    explicit PanelInterface(TPanel* panel) : QAccessibleWidget(panel, QAccessible::StaticText) { }

    QAccessible::Role role() const override
    {
        return Panel()->text().isEmpty() && OwnName().isEmpty() ? QAccessible::Pane : QAccessible::StaticText;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return OwnName().isEmpty() ? Panel()->text() : OwnName();
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return OwnName().isEmpty() ? QAccessibleWidget::childCount() : 0; }
    QAccessibleInterface* child(int index) const override
    {
        return OwnName().isEmpty() ? QAccessibleWidget::child(index) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return OwnName().isEmpty() ? QAccessibleWidget::indexOfChild(child) : -1;
    }

private:
    const TPanel* Panel() const { return static_cast<const TPanel*>(widget()); }
    QString OwnName() const { return widget()->accessibleName(); }
};

// A control that opens the sponsor's page when clicked: a link, whose press
// action clicks it.
class LinkInterface : public QAccessibleWidget {
public:
    LinkInterface(QWidget* w, const std::function<void()>& click)
        : QAccessibleWidget(w, QAccessible::Link), click_(click)
    {
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        if (name == pressAction() && click_)
            click_();
    }

private:
    const std::function<void()>& click_;  // the control's own handler, which lives as long as it
};

QAccessibleInterface* Interface(const QString&, QObject* object)
{
    if (auto* panel = qobject_cast<TPanel*>(object))
        return new PanelInterface(panel);
    if (auto* label = qobject_cast<TLabel*>(object))
        return new LinkInterface(label, label->OnClick);
    if (auto* image = qobject_cast<TImage*>(object))
        return new LinkInterface(image, image->OnClick);
    // Read as a message box is: its text at once, as it opens.
    if (auto* dialog = qobject_cast<TFrmResult*>(object))
        return new QAccessibleWidget(dialog, QAccessible::AlertMessage);
    if (qobject_cast<TForm1*>(object) || qobject_cast<TForm3*>(object))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

}  // namespace

void InstallAccessibility()
{
    QAccessible::installFactory(Interface);
}

}  // namespace forms
