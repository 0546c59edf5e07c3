#pragma once
#include <QDialog>

namespace tandemx {

// "Verantwoording": product, version and the maker's address.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);
};

} // namespace tandemx
