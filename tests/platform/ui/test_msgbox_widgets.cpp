// The real message and input boxes that installWidgets() puts behind
// vb::MsgBox and vb::InputBox.

#include "common/cajas.h"
#include "platform/ui/widgets.h"
#include "platform/vb/msgbox.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace vb;

namespace {

// The real dialogs, driven by a timer that acts on the modal window.
class RealDialogTest : public ::testing::Test {
protected:
    // The previous responder is set aside so that MsgBox and InputBox show the real boxes during
    // each test, and TearDown puts it back for the tests that follow.
    void SetUp() override { previous = setDialogResponder(nullptr); }
    void TearDown() override { setDialogResponder(previous); }

    // Polls every 10 ms until a modal widget is active, then stops the timer, schedules its
    // deletion and runs act once on that widget. It must be called before the blocking MsgBox or
    // InputBox call, because that call returns only after act has closed the box. The timer has no
    // parent and frees itself through deleteLater.
    static void whenModal(std::function<void(QWidget*)> act) {
        auto* timer = new QTimer;
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [timer, act] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                timer->stop();
                timer->deleteLater();
                act(w);
            }
        });
        timer->start();
    }
    // Matches a push button among w's descendants by its text with the '&' mnemonic markers
    // removed, so "&No" matches "No". Returns nullptr when none matches, which the callers assert
    // on or click through.
    static QPushButton* button(QWidget* w, const QString& text) {
        for (QPushButton* b : w->findChildren<QPushButton*>())
            if (QString(b->text()).remove(u'&') == text)
                return b;
        return nullptr;
    }

    std::shared_ptr<DialogResponder> previous;
};

TEST_F(RealDialogTest, MessageBoxShowsButtonsIconAndReturnsTheCode) {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    bool defaultIsNo = false;
    whenModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        // Mnemonic markers are stripped here too, so the sorted list can be compared with {"No",
        // "Sí"}.
        for (QAbstractButton* b : box->buttons())
            buttons << QString(b->text()).remove(u'&');
        defaultIsNo = box->defaultButton() == button(box, QStringLiteral("No"));
        QPushButton* no = button(box, QStringLiteral("No"));
        ASSERT_NE(no, nullptr);
        no->click();
    });
    // The vbCr in the message must reach the box as "\n", and vbDefaultButton2 must make No, the
    // second button, the default.
    const int answer =
        MsgBox(QStringLiteral("Confirma la baja de este registro?") + vbCr + "Fin",
               vbYesNo + vbExclamation + vbDefaultButton2, QStringLiteral("Atención!"));
    EXPECT_EQ(answer, vbNo);
    EXPECT_EQ(title, QStringLiteral("Atención!"));
    EXPECT_EQ(text, QStringLiteral("Confirma la baja de este registro?\nFin"));
    EXPECT_EQ(icon, QMessageBox::Warning);
    buttons.sort();
    EXPECT_EQ(buttons, QStringList({"No", "Sí"}));
    EXPECT_TRUE(defaultIsNo);
}

TEST_F(RealDialogTest, AbortRetryIgnoreGivesItsCodes) {
    whenModal([](QWidget* w) {
        QPushButton* b = button(w, QStringLiteral("Omitir"));
        ASSERT_NE(b, nullptr);
        b->click();
    });
    // "Omitir" is the Ignore button of the abort/retry/ignore set, so clicking it must give
    // vbIgnore.
    EXPECT_EQ(MsgBox(QStringLiteral("Error"), vbAbortRetryIgnore + vbCritical), vbIgnore);
}

TEST_F(RealDialogTest, InputBoxReturnsTheTextOrEmptyOnCancel) {
    whenModal([](QWidget* w) {
        auto* dialog = qobject_cast<QInputDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->setTextValue(QStringLiteral("3"));
        dialog->accept();
    });
    EXPECT_EQ(InputBox(QStringLiteral("Cantidad"), QStringLiteral("Ingreso"), QStringLiteral("1")),
              QStringLiteral("3"));
    // The second call passes no title. The default "1" must still show as the prefilled text, and
    // rejecting the box gives an empty string.
    whenModal([](QWidget* w) {
        auto* dialog = qobject_cast<QInputDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->textValue(), QStringLiteral("1"));
        dialog->reject();
    });
    EXPECT_EQ(InputBox(QStringLiteral("Cantidad"), QString(), QStringLiteral("1")), QString());
}

// Each button answers its underlined letter, typed on the focused button as
// on a Windows box.
TEST_F(RealDialogTest, EachButtonAnswersItsLetter) {
    // Each case pairs a button set with the key typed and the answer expected. The uppercase 'S'
    // with No as the default checks that the letter still presses Yes.
    const struct {
        int buttons;
        char key;
        int answer;
    } cases[] = {
        {vbYesNo, 's', vbYes},
        {vbYesNo + vbDefaultButton2, 'S', vbYes},
        {vbYesNo, 'n', vbNo},
        {vbYesNoCancel, 'c', vbCancel},
        {vbOKCancel, 'a', vbOK},
        {vbAbortRetryIgnore, 'a', vbAbort},
        {vbAbortRetryIgnore, 'r', vbRetry},
        {vbAbortRetryIgnore, 'o', vbIgnore},
        {vbRetryCancel, 'r', vbRetry},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, c.key) + " " + std::to_string(c.buttons));
        bool unanswered = false;
        whenModal([&](QWidget* w) {
            QWidget* focused = w->focusWidget();
            QTest::keyClick(focused ? focused : w, c.key);
            // A letter that presses nothing must not leave the test waiting.
            QTimer::singleShot(2000, w, [w, &unanswered] {
                unanswered = true;
                qobject_cast<QDialog*>(w)->done(0);
            });
        });
        EXPECT_EQ(MsgBox(QStringLiteral("¿Continúa?"), c.buttons), c.answer);
        EXPECT_FALSE(unanswered);
    }
}

// The whole title fits the box's title bar, however short its text.
TEST_F(RealDialogTest, BoxIsAsWideAsItsTitle) {
    for (const QString& title :
         {QStringLiteral("AVISO AL OPERADOR"), QStringLiteral("Proceso Completo!"),
          QStringLiteral("Ajuste por inflación: cuenta de resultado por exposición")}) {
        SCOPED_TRACE(title.toStdString());
        int width = 0;
        whenModal([&](QWidget* w) {
            width = w->width();
            button(w, QStringLiteral("Aceptar"))->click();
        });
        MsgBox(QStringLiteral("Ok"), vbOKOnly, title);
        // The box must be at least as wide as ui::titleBarWidth reports for its title, for short
        // and long titles alike.
        EXPECT_GE(width, ui::titleBarWidth(title));
    }
}

// Every box opens centred over the window that raised it, wherever that
// window stands and whatever the box's width.
TEST_F(RealDialogTest, EachBoxOpensCentredOverItsWindow) {
    QWidget window;
    window.resize(700, 500);
    window.move(40, 30);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The centre comes from outerGeometry, which takes in the frame. Each box's centre must lie
    // within a Manhattan distance of 2 of it, to allow for rounding.
    const QPoint centre = ui::outerGeometry(window).center();
    const auto boxes = testutil::cajasDeCadaClase();
    for (const auto& [kind, open] : boxes) {
        SCOPED_TRACE(kind);
        QPoint boxCentre;
        QWidget* owner = nullptr;
        whenModal([&](QWidget* w) {
            boxCentre = ui::outerGeometry(*w).center();
            // The box's parent is read before it is closed, so the test can check that each box
            // belongs to the active window.
            owner = w->parentWidget();
            w->close();
        });
        open();
        EXPECT_EQ(owner, &window);
        EXPECT_LE((boxCentre - centre).manhattanLength(), 2)
            << boxCentre.x() << "," << boxCentre.y() << " over " << centre.x() << "," << centre.y();
    }
}

} // namespace
