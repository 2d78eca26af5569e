/*
 * Checks that a list of named images is present in the compiled resources, that a few other paths
 * are absent, and that the page curl agrees pixel by pixel with the mask from pageCurlMask().
 * initImageResources() has to run before the lookups, which initTestCase() ensures, as Qt Test
 * calls it once ahead of the other test functions.
 */
#include "editor/pagecurl.h"
#include "images/resources.h"

#include <QtCore/QFile>
#include <QtGui/QBitmap>
#include <QtGui/QImage>
#include <QtTest/QTest>

class tst_Images : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initImageResources(); }
    void everyNamedImageIsCompiledIn_data();
    void everyNamedImageIsCompiledIn();
    void previewResourcesStayAbsent();
    void pageCurlIsOpaqueExactlyWhereItsMaskIs();
};

void tst_Images::everyNamedImageIsCompiledIn_data()
{
    QTest::addColumn<QString>("path");
    // The loops give 49 rows: nine images directly under :/images and twenty names in each of the
    // two platform folders.
    for (const char *name : {"s_check_on", "s_check_off", "s_check_obsolete", "s_check_danger",
                             "s_check_warning", "s_check_empty", "splash", "pagecurl", "appicon"})
        QTest::newRow(name) << QStringLiteral(":/images/%1.png").arg(QLatin1String(name));
    for (const char *folder : {"win", "mac"}) {
        for (const char *name : {"accelerator", "book", "doneandnext", "editcopy", "editcut",
                                 "editpaste", "fileopen", "filesave", "next", "nextunfinished",
                                 "phrase", "punctuation", "prev", "prevunfinished", "print",
                                 "redo", "searchfind", "undo", "validateplacemarkers",
                                 "whatsthis"}) {
            const QString path = QStringLiteral(":/images/%1/%2.png")
                                     .arg(QLatin1String(folder), QLatin1String(name));
            // The full path is the row name because a bare name such as book occurs under both win
            // and mac.
            QTest::newRow(qPrintable(path)) << path;
        }
    }
}

void tst_Images::everyNamedImageIsCompiledIn()
{
    QFETCH(QString, path);
    // Null when the file is missing and also when it cannot be decoded, so a damaged image fails
    // too.
    const QImage image(path);
    QVERIFY2(!image.isNull(), qPrintable(path));
}

void tst_Images::previewResourcesStayAbsent()
{
    for (const char *path : {":/images/open_form.png", ":/images/load_translation.png",
                             ":/images/reload_translations.png", ":/about.html"})
        QVERIFY2(!QFile::exists(QLatin1String(path)), path);
}

void tst_Images::pageCurlIsOpaqueExactlyWhereItsMaskIs()
{
    const QImage curl(QStringLiteral(":/images/pagecurl.png"));
    QCOMPARE(curl.size(), QSize(53, 51));
    QVERIFY(curl.hasAlphaChannel());
    QVERIFY(curl.allGray());
    const QImage mask = pageCurlMask().toImage();
    for (int y = 0; y < curl.height(); ++y) {
        for (int x = 0; x < curl.width(); ++x) {
            // A set bit of the mask shows as colour 1, black.
            const bool visible = mask.pixelIndex(x, y) == 1;
            const int alpha = qAlpha(curl.pixel(x, y));
            // Partial transparency fails either way: an alpha of 128 is neither 255 nor 0. The
            // message gives the pixel as x,y.
            QVERIFY2(alpha == (visible ? 255 : 0), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
    }
}

QTEST_MAIN(tst_Images)
#include "tst_images.moc"
