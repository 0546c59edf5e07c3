/*
 * Builds the fixed-size "Verantwoording" box from top to bottom in one vertical layout: a framed
 * splash picture, the product lines, a bold version label, a sunken rule, the maker's contact
 * lines and a default "O&k" button that accepts the dialog. The object names give each part a name
 * that help lookup by name and tests can find.
 */
#include "forms/shell/AboutDialog.h"

#include "forms/common/Icons.h"
#include "forms/shell/SplashScreen.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tandemx {

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("Verantwoording"));
    setWindowIcon(appIcon());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->setSpacing(12);

    // The splash picture across the top, framed like a photograph.
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("ProgramIcon"));
    // The picture is asked for at 360 by 180 and centred in its frame, so a smaller pixmap does
    // not stretch the label.
    picture->setPixmap(tandemPicture(QSize(360, 180)));
    picture->setFrameShape(QFrame::Box);
    picture->setLineWidth(1);
    picture->setAlignment(Qt::AlignCenter);
    layout->addWidget(picture, 0, Qt::AlignHCenter);

    // Rich text in one label keeps the three product lines centred together; only the first line
    // is enlarged and bold.
    auto* product =
        new QLabel(QStringLiteral("<div style='font-size:16pt; font-weight:bold; color:#1f6b3a;'>TandemX</div>"
                                  "<div>Tennis Programma TandemX</div>"
                                  "<div style='color:#555;'>Dubbelschema's voor de clubavond</div>"),
                   this);
    product->setObjectName(QStringLiteral("ProductName"));
    product->setAlignment(Qt::AlignCenter);
    layout->addWidget(product);

    auto* version = new QLabel(QStringLiteral("Versie 12.0"), this);
    version->setObjectName(QStringLiteral("Version"));
    version->setAlignment(Qt::AlignCenter);
    // The version is made bold from the label's own font, so it keeps the dialog's family and
    // size.
    QFont bold = version->font();
    bold.setBold(true);
    version->setFont(bold);
    layout->addWidget(version);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);

    auto* maker =
        new QLabel(QStringLiteral("Baanwerk Software\nNetlaan 12\n5611 TV Veldhoven\ninfo@baanwerk.example"), this);
    maker->setObjectName(QStringLiteral("Comments"));
    maker->setAlignment(Qt::AlignCenter);
    // Selectable with the mouse so the contact lines can be copied, but not editable and not
    // reached with Tab.
    maker->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(maker);

    auto* ok = new QPushButton(QStringLiteral("O&k"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    // Default button: Enter anywhere in the box accepts it.
    ok->setDefault(true);
    ok->setMinimumWidth(90);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignCenter);
    // The dialog takes the layout's size hint and cannot be resized, so the picture and text never
    // reflow.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace tandemx
