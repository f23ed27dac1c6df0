// Note layouts kept in the earlier report designer's text format: each kind of element is read with its
// place, font and data, and a layout so read prints over the three pipelines the consoles create.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "platform/report/band_report.h"
#include "platform/report/render.h"
#include "platform/report/report_template.h"
#include "tests/platform/fiscal/pdf_text.h"

using namespace report;

namespace {

// The members are the data sources the layouts name, matched by the third argument of each.
// Elements that have been read keep pointers to these members, so a Pipelines object has to be
// declared before the report that uses it: locals are destroyed in reverse order, and the report
// then goes first.
struct Pipelines {
    // A single row, so a detail band over this pipeline prints once and the whole-note test can
    // expect one page.
    MemoryPipeline nota{{{{"NUMERO", 4711}, {"NOME_CLIENTE", "Açougue São Jorge"}, {"VALOR_TOTAL", 1800.0},
                          {"OBSERVACAO", "Entrega na doca 2"}, {"CHAVE", "35250112345678000195550010000047111000047118"},
                          {"IMPRESSA", 1}}},
                        {},
                        "RBpp_NotaFiscal"};
    // The two quantities add up to 1800, the figure the sum in the sub-report's summary has to
    // show.
    MemoryPipeline itens{{{{"DESCRICAO", "CARNE BOVINA RESFRIADA"}, {"QUANTIDADE", 1200.0}},
                          {{"DESCRICAO", "MIUDOS BOVINOS"}, {"QUANTIDADE", 600.0}}},
                         {},
                         "RBpp_ItemNota"};
    MemoryPipeline comprovante{{{{"NUMERO_COMPROVANTE", 77}}}, {}, "RBpp_Imprime_Comprovante_Retencao"};

    // Returns a function that captures this, so it may be called only while the Pipelines object
    // is alive. It hands out pointers to the members without passing ownership. An unknown name
    // gives nullptr, which loadTemplate is expected to turn into a TemplateError naming the
    // pipeline, as the RBpp_Outra case checks.
    PipelineLookup lookup() {
        return [this](const QString& nome) -> DataPipeline* {
            for (DataPipeline* p : std::initializer_list<DataPipeline*>{&nota, &itens, &comprovante})
                if (p->name().compare(nome, Qt::CaseInsensitive) == 0) return p;
            return nullptr;
        };
    }
};

// A report whose detail band holds the given objects.
QString layoutWith(const QString& objetos) {
    return QStringLiteral(
               "object ppReport1: TppReport\n"
               "  DataPipeline = RBpp_NotaFiscal\n"
               "  PrinterSetup.mmPaperHeight = 297000\n"
               "  PrinterSetup.mmPaperWidth = 210000\n"
               "  Units = utMillimeters\n"
               "  object ppDetailBand1: TppDetailBand\n"
               "    mmHeight = 40000\n") +
           objetos +
           QStringLiteral(
               "  end\n"
               "end\n");
}

// A 4 × 2 red picture as the designer stores it: its graphic class's name, then the image.
QString pictureData() {
    QImage imagem(4, 2, QImage::Format_RGB32);
    imagem.fill(Qt::red);
    QByteArray png;
    // The buffer writes straight into png, which therefore has to exist before it and is complete
    // once save returns.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "PNG");
    const QByteArray dados = QByteArray("\x0FTdxPNGGraphic") + png;
    // The bytes become hexadecimal digits, the form in which the image case puts them between the
    // braces of Picture.Data.
    return QString::fromLatin1(dados.toHex().toUpper());
}

// One row of the table below: what labels a failure, objeto is the layout text of a single object,
// kind is the element it must become, and check looks at the properties peculiar to that case.
struct ElementCase {
    const char* what;
    QString objeto;
    Element::Kind kind;
    std::function<void(const Element&)> check;
};

// Each object is put in a detail band of its own, loaded, and must give exactly one element.
// Positions and sizes in the layout are thousandths of a millimetre, while the element holds
// millimetres. To cover another kind of element, add a row to the table; the loop needs no change.
TEST(DesignerLayout, EachKindOfElementIsReadWithItsPlaceFontAndData) {
    const std::vector<ElementCase> cases = {
        {"label",
         "object ppLabel1: TppLabel\n Caption = 'RAZ'#195'O SOCIAL'\n Font.Name = 'Times New Roman'\n"
         " Font.Size = 12\n Font.Style = [fsBold, fsItalic]\n Alignment = taCenter\n"
         " mmLeft = 10500\n mmTop = 2000\n mmWidth = 50000\n mmHeight = 4500\nend\n",
         Element::Kind::Label,
         [](const Element& e) {
             // A number after # stands for one character by its code and joins the quoted pieces
             // on either side: 'RAZ', then 195, which is Ã, then 'O SOCIAL'.
             EXPECT_EQ(e.text, QString::fromUtf8("RAZÃO SOCIAL"));
             // 10500 thousandths give 10.5 mm, so the fraction must survive the division.
             EXPECT_DOUBLE_EQ(e.left, 10.5);
             EXPECT_DOUBLE_EQ(e.top, 2);
             EXPECT_DOUBLE_EQ(e.width, 50);
             EXPECT_DOUBLE_EQ(e.height, 4.5);
             EXPECT_EQ(e.font.family, "Times New Roman");
             EXPECT_DOUBLE_EQ(e.font.sizePt, 12);
             // Underline is checked as well, because a style missing from the bracketed set has to
             // stay off.
             EXPECT_TRUE(e.font.bold && e.font.italic && !e.font.underline);
             EXPECT_EQ(e.align, Align::Center);
         }},
        {"label, quotes and joined text",
         "object ppLabel2: TppLabel\n Caption = 'D''ÁGUA ' +\n   'LTDA'\n Font.Color = clRed\nend\n",
         Element::Kind::Label,
         [](const Element& e) {
             // Two quotes inside a string stand for one, and a + at the end of a line joins the
             // string on the next line without adding anything between them.
             EXPECT_EQ(e.text, QString::fromUtf8("D'ÁGUA LTDA"));
             EXPECT_EQ(e.font.color, QColor(Qt::red));
         }},
        {"data text",
         "object ppDBText1: TppDBText\n DataField = 'VALOR_TOTAL'\n DataPipeline = RBpp_NotaFiscal\n"
         " DisplayFormat = '#,0.00'\n Alignment = taRightJustify\n mmLeft = 150000\n mmWidth = 40000\nend\n",
         Element::Kind::DBText,
         [](const Element& e) {
             EXPECT_EQ(e.field, "VALOR_TOTAL");
             // An ASSERT inside the lambda returns from the lambda alone: it keeps the next line
             // from following a null pointer, and the loop still goes on to the next case.
             ASSERT_NE(e.pipeline, nullptr);
             EXPECT_EQ(e.pipeline->name(), "RBpp_NotaFiscal");
             EXPECT_EQ(e.displayFormat, "#,0.00");
             EXPECT_EQ(e.align, Align::Right);
             EXPECT_DOUBLE_EQ(e.left, 150);
         }},
        {"data text by pipeline name",
         "object ppDBText2: TppDBText\n DataField = 'NUMERO_COMPROVANTE'\n"
         " DataPipelineName = 'RBpp_Imprime_Comprovante_Retencao'\nend\n",
         Element::Kind::DBText,
         [](const Element& e) {
             // Here the pipeline is given as a quoted string under DataPipelineName instead of a
             // bare name under DataPipeline; both forms must reach the same lookup.
             ASSERT_NE(e.pipeline, nullptr);
             EXPECT_EQ(e.pipeline->name(), "RBpp_Imprime_Comprovante_Retencao");
         }},
        {"memo",
         "object ppMemo1: TppMemo\n Lines.Strings = (\n   'Primeira linha'\n   'Segunda linha')\n Stretch = True\nend\n",
         Element::Kind::Memo,
         [](const Element& e) {
             // The strings of the list are joined by a line break, with none after the last.
             EXPECT_EQ(e.text, "Primeira linha\nSegunda linha");
             // The layout sets only Stretch; a memo is expected to wrap its words without being
             // told to.
             EXPECT_TRUE(e.wordWrap && e.stretch);
         }},
        {"data memo",
         "object ppDBMemo1: TppDBMemo\n DataField = 'OBSERVACAO'\n DataPipeline = RBpp_NotaFiscal\nend\n",
         Element::Kind::DBMemo, [](const Element& e) { EXPECT_EQ(e.field, "OBSERVACAO"); }},
        {"line at the bottom of its box",
         "object ppLine1: TppLine\n Position = lpBottom\n Weight = 1.5\n mmLeft = 5000\n mmTop = 10000\n"
         " mmWidth = 200000\n mmHeight = 3000\nend\n",
         Element::Kind::Shape,
         [](const Element& e) {
             EXPECT_EQ(e.shape, Element::ShapeKind::HorizontalLine);
             // A line object is a box with the stroke on one side. For lpBottom the stroke lies at
             // the top of the box plus its height: 10 + 3 = 13 mm.
             EXPECT_DOUBLE_EQ(e.top, 13);
             EXPECT_DOUBLE_EQ(e.width, 200);
             // Weight is in points, 72 to the inch, so 1.5 becomes about 0.529 mm.
             EXPECT_NEAR(e.penWidthMm, 1.5 * 25.4 / 72, 1e-9);
         }},
        {"line on the left of its box",
         "object ppLine2: TppLine\n Position = lpLeft\n mmLeft = 5000\n mmTop = 1000\n mmWidth = 3000\n"
         " mmHeight = 30000\nend\n",
         Element::Kind::Shape,
         [](const Element& e) {
             // With lpLeft the stroke runs down the left side: it keeps the box's left of 5 mm and
             // takes the box's height of 30 mm as its length, and the 3 mm width plays no part.
             EXPECT_EQ(e.shape, Element::ShapeKind::VerticalLine);
             EXPECT_DOUBLE_EQ(e.left, 5);
             EXPECT_DOUBLE_EQ(e.height, 30);
         }},
        {"shape",
         "object ppShape1: TppShape\n Brush.Color = $00C0C0C0\n Pen.Width = 2\n mmLeft = 1000\n mmTop = 1000\n"
         " mmWidth = 100000\n mmHeight = 20000\nend\n",
         Element::Kind::Shape,
         [](const Element& e) {
             EXPECT_EQ(e.shape, Element::ShapeKind::Rectangle);
             // The three colour bytes are all C0, or 192, so this case does not depend on the
             // order in which they are read.
             EXPECT_EQ(e.fill, QColor(192, 192, 192));
             // A shape's pen is measured in pixels at 96 to the inch, unlike the weight of a line:
             // 2 pixels also come to about 0.529 mm.
             EXPECT_NEAR(e.penWidthMm, 2 * 25.4 / 96, 1e-9);
         }},
        {"image",
         "object ppImage1: TppImage\n Stretch = True\n mmWidth = 30000\n mmHeight = 15000\n Picture.Data = {\n   " +
             pictureData() + "}\nend\n",
         Element::Kind::Image,
         [](const Element& e) {
             // The size is that of the stored picture in pixels, not the 30 × 15 mm box it will be
             // printed in.
             EXPECT_EQ(e.image.size(), QSize(4, 2));
             // PNG loses nothing, so the colour can be compared exactly.
             EXPECT_EQ(e.image.pixelColor(0, 0), QColor(Qt::red));
         }},
        {"page number of the whole",
         "object ppSystemVariable1: TppSystemVariable\n VarType = vtPageNoDesc\nend\n", Element::Kind::SysData,
         [](const Element& e) { EXPECT_EQ(e.sysVar, SysVar::PageNofM); }},
        {"print date", "object ppSystemVariable2: TppSystemVariable\n VarType = vtPrintDateTime\nend\n",
         Element::Kind::SysData, [](const Element& e) { EXPECT_EQ(e.sysVar, SysVar::DateTime); }},
        {"sum",
         "object ppDBCalc1: TppDBCalc\n DataField = 'QUANTIDADE'\n DataPipeline = RBpp_ItemNota\n"
         " DisplayFormat = '#,0.000'\nend\n",
         Element::Kind::Calc,
         [](const Element& e) {
             // The layout gives no DBCalcType, and a calculation without one is a sum; the next
             // case names dcCount explicitly.
             EXPECT_EQ(e.calc, Element::Calc::Sum);
             EXPECT_EQ(e.pipeline->name(), "RBpp_ItemNota");
         }},
        {"count", "object ppDBCalc2: TppDBCalc\n DataField = 'DESCRICAO'\n DBCalcType = dcCount\nend\n",
         Element::Kind::Calc, [](const Element& e) { EXPECT_EQ(e.calc, Element::Calc::Count); }},
        {"bar code",
         "object ppDBBarCode1: TppDBBarCode\n BarCodeType = bcCode128\n DataField = 'CHAVE'\n"
         " DataPipeline = RBpp_NotaFiscal\nend\n",
         Element::Kind::BarCode,
         [](const Element& e) {
             // The symbology is the layout's bcCode128 without its bc prefix.
             EXPECT_EQ(e.symbology, "Code128");
             EXPECT_EQ(e.field, "CHAVE");
         }},
        {"check box", "object ppDBCheckBox1: TppDBCheckBox\n DataField = 'IMPRESSA'\n mmWidth = 4000\nend\n",
         Element::Kind::CheckBox, [](const Element& e) { EXPECT_EQ(e.field, "IMPRESSA"); }},
        {"element of a region, placed on the band",
         "object ppRegion1: TppRegion\n mmLeft = 20000\n mmTop = 5000\n"
         " object ppLabel9: TppLabel\n  Caption = 'DENTRO'\n  mmLeft = 1000\n  mmTop = 2000\n end\nend\n",
         Element::Kind::Label,
         [](const Element& e) {
             EXPECT_EQ(e.text, "DENTRO");
             // The region gives no element of its own; its child goes on the band, moved by the
             // region's corner: 20 + 1 = 21 mm across and 5 + 2 = 7 mm down.
             EXPECT_DOUBLE_EQ(e.left, 21);
             EXPECT_DOUBLE_EQ(e.top, 7);
         }},
    };
    for (const ElementCase& c : cases) {
        SCOPED_TRACE(c.what);
        Pipelines p;
        BandReport r;
        // An ASSERT in the loop itself leaves the whole test, so a layout that fails to load also
        // stops the cases after it.
        ASSERT_NO_THROW(loadTemplate(r, layoutWith(c.objeto), p.lookup()));
        // Exactly one element is required, which also makes the call to front below valid.
        ASSERT_EQ(r.detail().elements().size(), 1u);
        const Element& e = *r.detail().elements().front();
        // A wrong kind is reported but does not stop the case, so check still runs and shows which
        // properties differ.
        EXPECT_EQ(e.kind(), c.kind);
        c.check(e);
    }
}

// Four ways a layout must fail to load: an unsupported element class, a pipeline the lookup does
// not know, a string left open, and a report block without its end. The message has to name the
// culprit, so that whoever reads it can find the place in the layout.
TEST(DesignerLayout, WhatCannotBePrintedIsRefusedByName) {
    const struct {
        QString layout;
        const char* message;
    } cases[] = {
        {layoutWith("object ppVariable1: TppVariable\nend\n"), "TppVariable"},
        {layoutWith("object ppDBText1: TppDBText\n DataPipeline = RBpp_Outra\nend\n"), "RBpp_Outra"},
        {layoutWith("object ppLabel1: TppLabel\n Caption = 'sem fim\nend\n"), "linha 9"},
        {QStringLiteral("object ppReport1: TppReport\n  object ppDetailBand1: TppDetailBand\n  end\n"), "end"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        Pipelines p;
        BandReport r;
        // The exception is caught by hand because its message has to be examined. Reaching
        // ADD_FAILURE means the layout was accepted.
        try {
            loadTemplate(r, c.layout, p.lookup());
            ADD_FAILURE() << "accepted";
        } catch (const TemplateError& e) {
            // Only the telling part of the message is compared, which leaves the rest of its
            // wording free to change.
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(c.message))) << e.what();
        }
    }
}

// A whole note layout as the designer kept it: a landscape page, header, detail over the note, the items in
// a sub-report, a summary with their sum and the page footer with the page number.
TEST(DesignerLayout, ALayoutSoReadPrintsOverTheNotesPipelines) {
    // The items sit in a child report inside a sub-report, with a detail band and a summary of
    // their own, so the sum covers the item rows and not the note's single row. The design layers
    // at the end print nothing, but they must load without being refused as an unknown element.
    const QString layout = QString::fromUtf8(
        "object ppReport1: TppReport\n"
        "  AutoStop = False\n"
        "  DataPipeline = RBpp_NotaFiscal\n"
        "  PrinterSetup.Orientation = poLandscape\n"
        "  PrinterSetup.mmPaperHeight = 210000\n"
        "  PrinterSetup.mmPaperWidth = 297000\n"
        "  PrinterSetup.mmMarginTop = 5000\n"
        "  PrinterSetup.mmMarginLeft = 5000\n"
        "  Units = utMillimeters\n"
        "  object ppHeaderBand1: TppHeaderBand\n"
        "    mmHeight = 12000\n"
        "    object ppLabel1: TppLabel\n"
        "      Caption = 'NOTA FISCAL DE VENDA'\n"
        "      Font.Name = 'Arial'\n"
        "      Font.Size = 14\n"
        "      Font.Style = [fsBold]\n"
        "      mmLeft = 0\n"
        "      mmTop = 0\n"
        "      mmWidth = 120000\n"
        "      mmHeight = 7000\n"
        "    end\n"
        "    object ppLine1: TppLine\n"
        "      Position = lpBottom\n"
        "      mmTop = 8000\n"
        "      mmWidth = 287000\n"
        "      mmHeight = 2000\n"
        "    end\n"
        "  end\n"
        "  object ppDetailBand1: TppDetailBand\n"
        "    mmHeight = 20000\n"
        "    object ppLabel2: TppLabel\n"
        "      Caption = 'Nº'\n"
        "      mmWidth = 10000\n"
        "      mmHeight = 5000\n"
        "    end\n"
        "    object ppDBText1: TppDBText\n"
        "      DataField = 'NUMERO'\n"
        "      DataPipeline = RBpp_NotaFiscal\n"
        "      mmLeft = 12000\n"
        "      mmWidth = 30000\n"
        "      mmHeight = 5000\n"
        "    end\n"
        "    object ppDBText2: TppDBText\n"
        "      DataField = 'NOME_CLIENTE'\n"
        "      DataPipeline = RBpp_NotaFiscal\n"
        "      mmLeft = 50000\n"
        "      mmWidth = 100000\n"
        "      mmHeight = 5000\n"
        "    end\n"
        "    object ppSubReport1: TppSubReport\n"
        "      DataPipeline = RBpp_ItemNota\n"
        "      mmTop = 8000\n"
        "      object ppChildReport1: TppChildReport\n"
        "        DataPipeline = RBpp_ItemNota\n"
        "        object ppDetailBand2: TppDetailBand\n"
        "          mmHeight = 5000\n"
        "          object ppDBText3: TppDBText\n"
        "            DataField = 'DESCRICAO'\n"
        "            DataPipeline = RBpp_ItemNota\n"
        "            mmWidth = 100000\n"
        "            mmHeight = 4500\n"
        "          end\n"
        "          object ppDBText4: TppDBText\n"
        "            DataField = 'QUANTIDADE'\n"
        "            DataPipeline = RBpp_ItemNota\n"
        "            DisplayFormat = '#,0.000'\n"
        "            mmLeft = 110000\n"
        "            mmWidth = 40000\n"
        "            mmHeight = 4500\n"
        "          end\n"
        "        end\n"
        "        object ppSummaryBand2: TppSummaryBand\n"
        "          mmHeight = 6000\n"
        "          object ppLabel3: TppLabel\n"
        "            Caption = 'TOTAL KG'\n"
        "            mmWidth = 40000\n"
        "            mmHeight = 5000\n"
        "          end\n"
        "          object ppDBCalc1: TppDBCalc\n"
        "            DataField = 'QUANTIDADE'\n"
        "            DataPipeline = RBpp_ItemNota\n"
        "            DisplayFormat = '#,0.000'\n"
        "            mmLeft = 110000\n"
        "            mmWidth = 40000\n"
        "            mmHeight = 5000\n"
        "          end\n"
        "        end\n"
        "      end\n"
        "    end\n"
        "  end\n"
        "  object ppFooterBand1: TppFooterBand\n"
        "    mmHeight = 6000\n"
        "    object ppSystemVariable1: TppSystemVariable\n"
        "      VarType = vtPageNo\n"
        "      Caption = 'Página '\n"
        "      mmLeft = 250000\n"
        "      mmWidth = 35000\n"
        "      mmHeight = 5000\n"
        "    end\n"
        "  end\n"
        "  object ppDesignLayers1: TppDesignLayers\n"
        "    object ppDesignLayer1: TppDesignLayer\n"
        "      UserName = 'Foreground'\n"
        "    end\n"
        "  end\n"
        "end\n");
    Pipelines p;
    BandReport r;
    loadTemplate(r, layout, p.lookup());
    EXPECT_EQ(r.page.orientation, Orientation::Landscape);
    // The layout already gives 297 mm as the width along with poLandscape, so the orientation must
    // not swap the sides again and bring the width to 210.
    EXPECT_DOUBLE_EQ(r.page.pageWidthMm(), 297);
    EXPECT_DOUBLE_EQ(r.page.margins.top, 5);
    const Document d = r.run();
    // The note has one row, so the detail prints once; the two items only add lines within it.
    ASSERT_EQ(d.pageCount(), 1);
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath("nota.pdf");
    renderPdf(d, pdf);
    // Runs of blanks and line breaks become single spaces, so texts from neighbouring columns can
    // be compared as one phrase whatever the gap between them.
    const QString texto = samples::pdfText(pdf).simplified();
    // The phrases also check the formatting: under '#,0.000' the value 1200 prints as 1.200,000
    // and the sum 1200 + 600 as 1.800,000, while 4711 has no display format and prints without a
    // separator. In "Página 1" the caption of the system variable comes before the page number.
    for (const char* trecho : {"NOTA FISCAL DE VENDA", "Nº 4711 Açougue São Jorge", "CARNE BOVINA RESFRIADA 1.200,000",
                               "MIUDOS BOVINOS 600,000", "TOTAL KG 1.800,000", "Página 1"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(trecho))) << trecho << "\n" << texto.toStdString();
}

}  // namespace
