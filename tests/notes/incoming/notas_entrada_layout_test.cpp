// The note editor's layout by category and origin, the entry-date lock of the payables, and the reuse of the
// one editor for notes opened one after another.
#include <QApplication>

#include "platform/ui/helpers.h"
#include "tests/notes/incoming/notas_entrada_fixture.h"

namespace notas_entrada_test {

TEST_F(NotasEntrada, TabsAndPartyFollowTheCategoryAndTheOrigin) {
    TF_NotasEntrada& j = abre();
    struct Caso {
        int nota;
        const char* aba;  // the one items tab shown
        const char* parte;
        bool dataEntrada;  // the entry date as the lock leaves it (an authorised document is left alone)
    } casos[] = {{67301, "TabSheet2", "Fornecedor", true},
                 {67307, "TabSheet7", "Fornecedor", true},
                 {67308, "TabSheet8", "Fornecedor", true},
                 {67309, "TabSheet4", "Cliente", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nota);
        noEditor(j, c.nota, [&](TF_NotasEntradaDetalhe& d) {
            QStringList abas;
            for (ui::TabSheet* t : {d.TabSheet2, d.TabSheet10, d.TabSheet7, d.TabSheet8, d.TabSheet4})
                if (t->tabVisible()) abas << t->objectName();
            EXPECT_EQ(abas, QStringList{c.aba});
            EXPECT_EQ(d.lbParte->caption(), c.parte);
            EXPECT_EQ(d.DBEditEntrada->isEnabled(), c.dataEntrada);
            EXPECT_FALSE(d.TabSheet5->tabVisible());
            EXPECT_EQ(d.dif_mercadoria, 0);
        });
    }
    // A title pointing at the note directly (no instalment link) locks the entry date.
    noEditor(j, 67304, [&](TF_NotasEntradaDetalhe& d) { EXPECT_TRUE(d.DBEditEntrada->isEnabled()); });
    exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, SEQUENCIAL_NOTA_ENTRADA, VALOR, ORIGEM)\n"
         " VALUES (67399, 1, 67304, 150, 'M')");
    noEditor(j, 67304, [&](TF_NotasEntradaDetalhe& d) { EXPECT_FALSE(d.DBEditEntrada->isEnabled()); });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// A freight category leaves only the freight modality in the carrier panel; changing to an import category
// brings every transport control back, captions included, and enabled.
TEST_F(NotasEntrada, TheCarrierPanelFollowsEachCategoryChange) {
    TF_NotasEntrada& j = abre();
    noEditor(j, 67301, [&](TF_NotasEntradaDetalhe& d) {
        auto rotulo = [&](QWidget* controle) -> QLabel* {
            for (QLabel* l : d.findChildren<QLabel*>())
                if (l->buddy() == controle) return l;
            return nullptr;
        };
        auto visivel = [&](QWidget* w) { return w->isVisibleTo(&d); };
        struct Caso {
            const char* flags;
            bool transporte;   // carrier, plate and transport modality with their captions
            bool ordemCompra;  // purchase-order caption, edit and button
            bool habilitado;
        } casos[] = {{"FRETE = 1, IMPORTACAO = 0, REGISTRO_88_GRF = 0", false, false, false},
                     {"FRETE = 0, IMPORTACAO = 1, REGISTRO_88_GRF = 0", true, false, true},
                     {"FRETE = 0, IMPORTACAO = 0, REGISTRO_88_GRF = 1", true, true, true}};
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.flags);
            exec(QString("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET %1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 5520")
                     .arg(c.flags));
            d.MostraFolders();
            EXPECT_TRUE(visivel(d.PanelTransportadora));
            EXPECT_TRUE(visivel(d.DBLookupModalidadeFrete));
            EXPECT_TRUE(visivel(rotulo(d.DBLookupModalidadeFrete)));
            for (QWidget* w : std::initializer_list<QWidget*>{d.DBEditTransportadora, d.DBEditPlaca,
                                                              d.DBEditModalidadeTransporte}) {
                EXPECT_EQ(visivel(w), c.transporte) << w->objectName().toStdString();
                EXPECT_EQ(visivel(rotulo(w)), c.transporte) << w->objectName().toStdString();
            }
            EXPECT_EQ(visivel(d.b_modalidade), c.transporte);
            EXPECT_EQ(d.DBLookupModalidadeFrete->isEnabled(), c.habilitado);
            if (c.transporte) {
                EXPECT_EQ(visivel(d.DBEditOrdemCompra), c.ordemCompra);
                EXPECT_EQ(visivel(rotulo(d.DBEditOrdemCompra)), c.ordemCompra);
                EXPECT_EQ(visivel(d.SpeedButton9), c.ordemCompra);
            }
        }
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The freight modality offers the modalities of the company's NF-e layout and stores the code the NF-e
// uses; the transport modality typed brings its row, is refused when unknown and cleared when emptied.
TEST_F(NotasEntrada, TheFreightModalityListAndTheTransportModalityExit) {
    exec("INSERT INTO KORVA_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO) VALUES (7, 'Modalidade nova')");
    // A category whose notes record their transport.
    exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET FRETE = 0, IMPORTACAO = 0, REGISTRO_88_GRF = 1\n"
         " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 5520");
    TF_NotasEntrada& j = abre();
    const struct {
        QVariant versao;
        QStringList codigos;
    } versoes[] = {{QVariant(), {"0", "1", "2", "3", "4", "9"}},
                   {"3.10", {"0", "1", "2", "3", "4", "9"}},
                   {"4.00", {"0", "1", "2", "3", "4", "7", "9"}}};
    for (const auto& v : versoes) {
        SCOPED_TRACE(v.versao.toString().toStdString());
        exec("UPDATE KORVA_VEN.PARAMETROS SET VERSAO_XML_NFE = :V WHERE CODIGO_EMPRESA = 1", {{"V", v.versao}});
        noEditor(j, 67301, [&](TF_NotasEntradaDetalhe& d) {
            QStringList oferecidos;
            for (int i = 0; i < d.DBLookupModalidadeFrete->count(); ++i)
                oferecidos << d.DBLookupModalidadeFrete->itemText(i).section(" - ", 0, 0);
            oferecidos.removeAll("");
            EXPECT_EQ(oferecidos, v.codigos);
        });
    }
    noEditor(j, 67301, [&](TF_NotasEntradaDetalhe& d) {
        db::Query& n = *d.MainTable;
        // Out of the category first: its exit lays the panels out again, and a click straight from it into the
        // transport panel is lost while the panel is laid out.
        korva::test::pressKey(d.DBEditCategoria, "Tab");
        EXPECT_TRUE(korva::test::typeOnPage(d.DBEditModalidadeTransporte, "01"));
        EXPECT_EQ(n.fieldByName("ID_MODALIDADE_TRANSPORTE").asInteger(), 1);
        EXPECT_FALSE(n.fieldByName("DESCRICAO_MODALIDADE_TRANSP").asString().isEmpty());
        const QVariant placa = n.fieldByName("UTILIZA_PLACA").value();
        prompts->answer(ui::mrOk, QString::fromUtf8("Modalidade de Transporte não encontrada!"));
        EXPECT_FALSE(korva::test::typeOnPage(d.DBEditModalidadeTransporte, "77")) << "refused, the focus kept";
        EXPECT_EQ(n.fieldByName("ID_MODALIDADE_TRANSPORTE").asInteger(), 1);
        EXPECT_EQ(n.fieldByName("UTILIZA_PLACA").value(), placa);
        EXPECT_TRUE(korva::test::typeOnPage(d.DBEditModalidadeTransporte, ""));
        EXPECT_TRUE(n.fieldByName("ID_MODALIDADE_TRANSPORTE").isNull());
        EXPECT_EQ(n.fieldByName("DESCRICAO_MODALIDADE_TRANSP").asString(), "");
        EXPECT_EQ(n.fieldByName("UTILIZA_PLACA").asInteger(), 0);
        const struct {
            const char *mostrado, *guardado;
        } escolhas[] = {{"0 - Por conta do emitente", "C"},
                        {"1 - Por conta do destinatário", "F"},
                        {"9 - Sem ocorrência de transporte", "9"},
                        {"2 - Por conta de terceiros", "2"}};
        for (const auto& e : escolhas) {
            korva::test::pickTabsOf(d.DBLookupModalidadeFrete);
            EXPECT_TRUE(korva::test::choose(d.DBLookupModalidadeFrete, QString::fromUtf8(e.mostrado)));
            EXPECT_EQ(n.fieldByName("TIPO_FRETE").asString(), e.guardado) << e.mostrado;
        }
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The tax-line group keeps its fixed height at the top of the taxes tab, the taller one when the note also
// debits accounts under origin M, has origin F or E; the other taxes follow the debit flag and the origin.
// Under origin F or E the rural property is open and white.
TEST_F(NotasEntrada, TheTaxGroupsHeightsAndTheRuralPropertyFollowTheCategoryAndTheOrigin) {
    TF_NotasEntrada& j = abre();
    noEditor(j, 67301, [&](TF_NotasEntradaDetalhe& d) {
        struct Caso {
            int livro, debito;
            const char* origem;
            bool tributacao;
            int altura;
            bool outros, propriedade;
        } casos[] = {{1, 0, "M", true, 208, false, false}, {1, 1, "M", true, 253, true, false},
                     {1, 0, "F", true, 253, true, true},   {1, 1, "R", true, 208, true, false},
                     {0, 1, "M", false, 0, true, false}, {1, 0, "M", true, 208, false, false}};
        for (const Caso& c : casos) {
            SCOPED_TRACE(QString("%1/%2/%3").arg(c.livro).arg(c.debito).arg(c.origem).toStdString());
            exec(QString("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET LIVRO_FISCAL = %1, CONTA_DEBITO = %2\n"
                         " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 5520")
                     .arg(c.livro)
                     .arg(c.debito));
            d.MainTable->fieldByName("ORIGEM").setValue(c.origem);
            // Greyed beforehand, so that only the origin rule can make the rural property white.
            ui::setColor(d.DBEditPropriedade, ui::stringToColor("clMenu"));
            d.MostraFolders();
            d.regrasOrigem();
            EXPECT_TRUE(d.TabSheet3->tabVisible());
            EXPECT_EQ(d.GroupTributacao->isVisibleTo(d.TabSheet3), c.tributacao);
            if (c.tributacao) {
                EXPECT_EQ(d.GroupTributacao->minimumHeight(), c.altura);
                EXPECT_EQ(d.GroupTributacao->maximumHeight(), c.altura);
            }
            EXPECT_EQ(d.GroupOutrosImpostos->isVisibleTo(d.TabSheet3), c.outros);
            EXPECT_EQ(d.DBEditPropriedade->isEnabled(), c.propriedade);
            if (c.propriedade) {
                EXPECT_EQ(ui::color(d.DBEditPropriedade), QColor(Qt::white));
            }
        }
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(NotasEntrada, ATypedCompanyOrCategoryMustBeOneTheUserMayUse) {
    TF_NotasEntrada& j = abre();
    struct Caso {
        const char* campo;
        QVariant valor;
        const char* mensagem;
    } casos[] = {{"SEQUENCIAL_CATEGORIA_ENTRADA", 5522, "Categoria inativa ou não permitida para o usuário!"},
                 {"SEQUENCIAL_CATEGORIA_ENTRADA", 505, "Categoria inativa ou não permitida para o usuário!"},
                 {"CODIGO_EMPRESA", 2, "Empresa não permitida para o usuário!"}};
    exec("UPDATE KORVA.PERMISSAO_EMPRESA SET PERMISSAO = 0 WHERE USUARIO = 'FATURISTA' AND CODIGO_EMPRESA = 2");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor.toString().toStdString());
        noEditor(j, 67301, [&](TF_NotasEntradaDetalhe& d) {
            // Leaving the edit refuses it; so does the save when the code was changed another way.
            prompts->answer(ui::mrOk, QString::fromUtf8(c.mensagem));
            EXPECT_FALSE(digita(QString(c.campo) == "CODIGO_EMPRESA" ? d.DBEdit5 : d.DBEditCategoria, c.valor));
            EXPECT_EQ(prompts->pendingAnswers(), 0);
            d.MainTable->fieldByName(c.campo).setValue(c.valor);
            prompts->answer(ui::mrOk, QString::fromUtf8(c.mensagem));
            hands::pressOnPage(d.B_Grava);
            EXPECT_EQ(d.MainTable->state(), db::DataSetState::Edit);
        });
    }
    EXPECT_EQ(scalar("SELECT SEQUENCIAL_CATEGORIA_ENTRADA FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 67301").toInt(), 5520);
}

// The same editor, reused for a note of another country's company, follows each one.
TEST_F(NotasEntrada, ACompanyOfCountry5860ShowsTheIvaLayout) {
    const struct {
        int pais;
        const char* imposto;
    } casos[] = {{5860, "IVA"}, {1058, "ICMS"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pais);
        exec("UPDATE KORVA.CONFIG_KORVA SET CODIGO_PAIS_EMPRESA = :P", {{"P", c.pais}});
        noEditor(abre(), 67301, [&](TF_NotasEntradaDetalhe& d) {
            const bool iva = c.pais == 5860;
            EXPECT_EQ(d.GroupTributacao->title(), iva ? "IVA" : "ICMS/IPI/PIS/COFINS/ISS");
            EXPECT_EQ(d.DBGridItens->column(d.DBGridItens->columnOfField("ICMS")).caption, c.imposto);
            EXPECT_EQ(d.PanelTimbrado->isVisibleTo(&d), iva);
            EXPECT_EQ(d.b_update_tributacao->isEnabled(), !iva);
        });
    }
}

// The document number sits after the note number and before the complement, in the tab order too; without it
// the complement follows the number.
TEST_F(NotasEntrada, TheDocumentNumberTakesItsPlaceAndTurnBeforeTheComplement) {
    exec("UPDATE KORVA.CONFIG_KORVA SET VISUALIZA_NUMERO_COMPLEMENTO = 1");
    TF_NotasEntrada& j = abre();
    for (const bool documento : {true, false}) {
        SCOPED_TRACE(documento);
        exec("UPDATE KORVA.CONFIG_KORVA SET DOCUMENTO_NOTA_ENTRADA = :D", {{"D", documento ? 1 : 0}});
        noEditor(j, 67301, [&](TF_NotasEntradaDetalhe& d) {
            EXPECT_EQ(d.DBEditDocumento->isVisibleTo(&d), documento);
            auto x = [&](QWidget* w) { return w->mapTo(&d, QPoint()).x(); };
            if (documento) {
                EXPECT_LT(x(d.DBEdit4), x(d.DBEditDocumento));
                EXPECT_LT(x(d.DBEditDocumento), x(d.DBEditComplemento));
            }
            ASSERT_TRUE(hands::pickTabsOf(d.DBEdit4));
            std::vector<QWidget*> esperados{d.DBEditComplemento};
            if (documento) esperados.insert(esperados.begin(), d.DBEditDocumento);
            hands::pressKey(d.DBEdit4, "Tab");
            for (size_t i = 0; i < esperados.size(); ++i) {
                if (i > 0) hands::pressKey(d, "Tab");
                EXPECT_EQ(QApplication::focusWidget(), esperados[i]) << esperados[i]->objectName().toStdString();
            }
        });
    }
}

}  // namespace notas_entrada_test

namespace notas_entrada_test {

// A supplier's CNPJ typed with its punctuation is kept as its digits, as the plant's rows hold it, and finds
// the supplier; a foreign document with letters stays as typed.
TEST_F(NotasEntrada, TheSuppliersCnpjIsKeptAsItsDigits) {
    TF_NotasEntrada& j = abre();
    noEditor(j, 67301, [&](TF_NotasEntradaDetalhe& d) {
        db::Query& n = *d.MainTable;
        struct Caso {
            const char* digitado;
            const char* guardado;
        };
        for (const Caso& c : {Caso{"11.222.333/0001-81", "11222333000181"}, Caso{"11222333000181", "11222333000181"},
                              Caso{"AR-30712345", "AR-30712345"}}) {
            SCOPED_TRACE(c.digitado);
            EXPECT_TRUE(digita(d.DBEditParte, c.digitado));
            EXPECT_EQ(n.fieldByName("CGC_FORNECEDOR").asString(), c.guardado);
        }
        EXPECT_TRUE(digita(d.DBEditParte, "11.222.333/0001-81"));
        EXPECT_EQ(n.fieldByName("CODIGO_FORNECEDOR").asInteger(), 3320);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The stamped-invoice panel (country 5860), the carrier (an import category) and the commitment panel are shown,
// so each field is typed into and left.
TEST_F(NotasEntrada, HeaderExitsFillOrClearTheirDescriptions) {
    exec("INSERT INTO KORVA_FIS.CONTROLE_TIMBRADO (ID_CONTROLE_TIMBRADO, CODIGO_FORNECEDOR, NUMERO_TIMBRADO, DATA_VALIDADE)\n"
         " VALUES (1, 3320, '12345', TO_DATE('31/12/2026', 'DD/MM/YYYY'))");
    exec("UPDATE KORVA.CONFIG_KORVA SET CODIGO_PAIS_EMPRESA = 5860, UTILIZA_OBJETO_CUSTO_ENTRADA = 1");
    exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET FRETE = 0, IMPORTACAO = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 5520");
    TF_NotasEntrada& j = abre();
    noEditor(j, 67301, [&](TF_NotasEntradaDetalhe& d) {
        db::Query& n = *d.MainTable;
        // A tax number of no supplier empties the supplier's code and name without a message.
        EXPECT_TRUE(digita(d.DBEditParte, "99999999000199"));
        EXPECT_TRUE(n.fieldByName("CODIGO_FORNECEDOR").isNull());
        EXPECT_TRUE(n.fieldByName("RAZAO_SOCIAL_FORNECEDOR").isNull());
        EXPECT_TRUE(digita(d.DBEditParte, "11222333000181"));
        EXPECT_EQ(n.fieldByName("CODIGO_FORNECEDOR").asInteger(), 3320);
        // A carrier code of exactly 0 keeps the carrier's name; an emptied code empties it.
        n.fieldByName("RAZAO_SOCIAL_TRANSPORTADORA").setValue("Anterior");
        EXPECT_TRUE(digita(d.DBEditTransportadora, "0"));
        EXPECT_EQ(n.fieldByName("RAZAO_SOCIAL_TRANSPORTADORA").asString(), "Anterior");
        EXPECT_TRUE(digita(d.DBEditTransportadora, ""));
        EXPECT_TRUE(n.fieldByName("RAZAO_SOCIAL_TRANSPORTADORA").isNull());
        // The stamped invoice of the supplier (its edit is read-only: the number comes with the note) fills its
        // id and validity as the user passes through it; an unknown number is refused.
        n.fieldByName("NUMERO_TIMBRADO").setValue("999");
        prompts->answer(ui::mrOk, "Número Timbrado inválido ou não cadastrado! Por favor, verifique!");
        passa(d.DBEditNumeroTimbrado);
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        EXPECT_EQ(QApplication::focusWidget(), d.DBEditNumeroTimbrado);
        n.fieldByName("NUMERO_TIMBRADO").setValue("12345");
        passa(d.DBEditNumeroTimbrado);
        EXPECT_EQ(n.fieldByName("ID_CONTROLE_TIMBRADO").asInteger(), 1);
        EXPECT_EQ(n.fieldByName("DATA_VALIDADE").asDateTime().date(), QDate(2026, 12, 31));
        // An inactive commitment is refused; one that does not exist is let through with no description.
        prompts->answer(ui::mrOk, "Empenho Desativado!!");
        EXPECT_FALSE(digita(d.DBEditEmpenho, 502));
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        EXPECT_TRUE(digita(d.DBEditEmpenho, 7777));
        EXPECT_TRUE(n.fieldByName("DESCRICAO_EMPENHO").isNull());
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace notas_entrada_test
