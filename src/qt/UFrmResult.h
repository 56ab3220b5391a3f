// The verdict dialog shown after every judged answer.
#pragma once

#include <QDialog>
#include <QPushButton>

#include "qt/Widgets.h"

namespace forms {

// The stock OK button: a green tick; its keys as the verdict dialog has them.
class TBitBtn : public QPushButton {
    Q_OBJECT
public:
    explicit TBitBtn(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class TFrmResult : public QDialog {
    Q_OBJECT
public:
    explicit TFrmResult(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    friend void ShowResult(int product, int answer, const QString& leftText, const QString& rightText);
    TBitBtn* BitBtn1;
    TPanel* Panel1;
};

// Builds the dialog, shows the verdict modally, and disposes of it.
void ShowResult(int product, int answer, const QString& leftText, const QString& rightText);

}  // namespace forms
