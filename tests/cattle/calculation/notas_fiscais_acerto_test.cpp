// The note editor's rules: kind and model of the note, a typed key, the species lines against the note's
// value, and the producer note taking the model, key and kind chosen.
#include <gtest/gtest.h>

#include <memory>

#include "cattle/calculation/forma_pagamento_acerto.h"
#include "cattle/calculation/notas_fiscais_acerto.h"
#include "platform/db/connection.h"
#include "tests/support/temp_database.h"

namespace {

using namespace calculo;

const QString kChave = QStringLiteral("52060433009911002506550120000007800267301615");

ContextoNotaAcerto contexto() {
    ContextoNotaAcerto ctx;
    ctx.dataEmissao = QDate(2026, 3, 2);
    ctx.dataEntrada = QDate(2026, 3, 4);
    ctx.categoriaComplemento = 77;
    ctx.proximoNumero = [](QString& especie, QString& serie, QString& numero) {
        especie = QStringLiteral("NFE");
        serie = QStringLiteral("2");
        numero = QStringLiteral("1501");
    };
    return ctx;
}

TEST(NotasFiscaisAcerto, TipoDaNotaAjustaLinhaEControles) {
    // A note typed before carries values that every change of kind clears.
    auto sujo = [] {
        CamposNotaAcerto n;
        n.serie = QStringLiteral("9");
        n.numeroNota = QStringLiteral("99");
        n.valor = 500;
        n.baseIcms = 500;
        n.aliquotaIcms = 12;
        return n;
    };

    CamposNotaAcerto j = sujo();
    ControlesNotaAcerto cj = aplicaTipoNota(j, 0, contexto(), true);
    EXPECT_EQ(j.tipoNota, "J");
    EXPECT_EQ(j.complemento, 0);
    EXPECT_TRUE(j.serie.isEmpty());
    EXPECT_EQ(j.valor, 0);
    EXPECT_TRUE(cj.valoresSomenteLeitura);
    EXPECT_TRUE(cj.botaoNotaProdutor);
    EXPECT_FALSE(cj.gradeEspecies);
    EXPECT_FALSE(cj.datas);
    EXPECT_FALSE(cj.chaveVisivel);
    EXPECT_TRUE(cj.modeloHabilitado);

    CamposNotaAcerto c = sujo();
    ControlesNotaAcerto cc = aplicaTipoNota(c, 1, contexto(), true);
    EXPECT_EQ(c.tipoNota, "C");
    EXPECT_EQ(c.complemento, 1);
    EXPECT_EQ(c.modelo, 4);
    EXPECT_EQ(c.especie, "NFP");
    EXPECT_EQ(c.dataEmissao, QDate(2026, 3, 2));
    EXPECT_EQ(c.dataEntrada, QDate(2026, 3, 4));
    EXPECT_EQ(c.categoriaComplemento.toInt(), 77);
    EXPECT_TRUE(c.serie.isEmpty());
    EXPECT_EQ(c.aliquotaIcms, 0);
    EXPECT_FALSE(cc.valoresSomenteLeitura);
    EXPECT_FALSE(cc.botaoNotaProdutor);
    EXPECT_TRUE(cc.gradeEspecies);
    EXPECT_TRUE(cc.categoriaComplemento);
    EXPECT_TRUE(cc.especieHabilitada);
    EXPECT_TRUE(cc.chaveVisivel);
    EXPECT_FALSE(cc.chaveHabilitada);
    EXPECT_EQ(cc.tituloGrade, "Espécies que serão complementadas");

    // A complement category already typed, or a row not being edited, keeps its category.
    CamposNotaAcerto c2;
    c2.categoriaComplemento = 12;
    aplicaTipoNota(c2, 1, contexto(), true);
    EXPECT_EQ(c2.categoriaComplemento.toInt(), 12);
    CamposNotaAcerto c3;
    aplicaTipoNota(c3, 1, contexto(), false);
    EXPECT_TRUE(c3.categoriaComplemento.isNull());

    CamposNotaAcerto p = sujo();
    ControlesNotaAcerto cp = aplicaTipoNota(p, 2, contexto(), true);
    EXPECT_EQ(p.tipoNota, "P");
    EXPECT_EQ(p.modelo, 5);
    EXPECT_EQ(p.especie, "NFe");
    EXPECT_EQ(p.serie, "2");
    EXPECT_EQ(p.numeroNota, "1501");
    EXPECT_EQ(p.valor, 0);
    EXPECT_EQ(cp.tituloGrade, "Itens");
    EXPECT_TRUE(cp.categoriaPropria);
    EXPECT_FALSE(cp.categoriaComplemento);
    EXPECT_FALSE(cp.painelIcms);
    EXPECT_FALSE(cp.numeroSerieChaveHabilitados);
    EXPECT_FALSE(cp.especieHabilitada);
}

TEST(NotasFiscaisAcerto, ModeloDaNotaDefineEspecieEChave) {
    struct Caso {
        int indice;
        int modelo;
        QString especie;
        QString chave;
        bool chaveVisivel;
    };
    const Caso casos[] = {
        {0, 5, "NFe", kChave, true},      // a picked note of model 55 brings its key
        {0, 4, "NFP", QString(), false},  // producer's note: no key
        {0, 6, "NF", QString(), false},   // model 1
        {0, 1, "NFP", QString(), false},
        {1, 5, "NFe", QStringLiteral("typed"), true},  // a complement keeps what was typed
        {1, 6, "NF", QString(), false},
    };
    for (const Caso& k : casos) {
        CamposNotaAcerto n;
        n.tipoNota = tipoNotaDoIndice(k.indice);
        n.chaveAcesso = QStringLiteral("typed");
        n.modelo = k.modelo;
        ControlesNotaAcerto c;
        aplicaModelo(n, c, k.indice, kChave);
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(k.indice).arg(k.modelo).toStdString());
        EXPECT_EQ(n.especie, k.especie);
        EXPECT_EQ(n.chaveAcesso, k.chave);
        EXPECT_EQ(c.chaveVisivel, k.chaveVisivel);
        EXPECT_EQ(c.chaveHabilitada, k.chaveVisivel);
    }
    // An own note is not touched by the model rules.
    CamposNotaAcerto p;
    p.tipoNota = QStringLiteral("P");
    p.modelo = 6;
    p.especie = QStringLiteral("NFe");
    ControlesNotaAcerto cp;
    aplicaModelo(p, cp, 2, kChave);
    EXPECT_EQ(p.especie, "NFe");
}

TEST(NotasFiscaisAcerto, ChaveDigitadaDaSerieENumero) {
    CamposNotaAcerto n;
    n.modelo = 4;
    EXPECT_TRUE(aplicaChaveDigitada(n, QStringLiteral("  ") ).isEmpty());
    EXPECT_EQ(n.modelo, 4);

    // The manual's key: series 012, number 000000780.
    EXPECT_TRUE(aplicaChaveDigitada(n, QStringLiteral(" ") + kChave + QStringLiteral(" ")).isEmpty());
    EXPECT_EQ(n.modelo, 5);
    EXPECT_EQ(n.serie, "12");
    EXPECT_EQ(n.numeroNota, "780");
    EXPECT_EQ(n.especie, "NFe");
    EXPECT_EQ(n.chaveAcesso, kChave);

    // Wrong check digit, short key and letters are refused and leave the row alone.
    for (const QString& ruim : {kChave.left(43) + QStringLiteral("4"), kChave.left(40),
                                QStringLiteral("5206043300991100250655012000000780026730161X")}) {
        CamposNotaAcerto m;
        m.serie = QStringLiteral("7");
        EXPECT_FALSE(aplicaChaveDigitada(m, ruim).isEmpty()) << ruim.toStdString();
        EXPECT_EQ(m.serie, "7");
        EXPECT_EQ(m.modelo, 4);
    }
}

TEST(NotasFiscaisAcerto, GravacaoConfereEspeciesEDatas) {
    CamposNotaAcerto c;
    c.tipoNota = QStringLiteral("C");
    c.valor = 1000.00;
    c.dataEmissao = QDate(2026, 3, 2);
    c.dataEntrada = QDate(2026, 3, 4);
    const QString titulo = QStringLiteral("Espécies que serão complementadas");

    const QString falta = recusaGravacaoNota(c, true, 999.99, titulo);
    EXPECT_TRUE(falta.startsWith("Atenção! O Valor Total da Nota não confere")) << falta.toStdString();
    EXPECT_TRUE(falta.contains(titulo));
    EXPECT_FALSE(recusaGravacaoNota(c, false, 0, titulo).isEmpty());  // no line at all
    EXPECT_TRUE(recusaGravacaoNota(c, true, 1000.00, titulo).isEmpty());

    c.dataEntrada = QDate(2026, 3, 1);
    EXPECT_EQ(recusaGravacaoNota(c, true, 1000.00, titulo), "Data da Emissão é maior do que a data de Entrada! ");

    // An own note is checked on its items but not on the dates; a rancher's note on neither.
    CamposNotaAcerto p = c;
    p.tipoNota = QStringLiteral("P");
    EXPECT_TRUE(recusaGravacaoNota(p, true, 1000.00, QStringLiteral("Itens")).isEmpty());
    EXPECT_TRUE(recusaGravacaoNota(p, true, 10, QStringLiteral("Itens")).contains("Itens"));
    CamposNotaAcerto j = c;
    j.tipoNota = QStringLiteral("J");
    EXPECT_TRUE(recusaGravacaoNota(j, false, 0, titulo).isEmpty());
    // A complement without value yet needs no lines.
    CamposNotaAcerto zero;
    zero.tipoNota = QStringLiteral("C");
    EXPECT_TRUE(confereValorEspeciesNota(zero, false, 0, titulo).isEmpty());
}

TEST(NotasFiscaisAcerto, LinhasDeEspecie) {
    const TotalEspecie porCabeca = calculaValorTotalEspecie(3, 150.25);
    EXPECT_DOUBLE_EQ(porCabeca.valorTotal, 450.75);
    EXPECT_EQ(porCabeca.rotuloValorUnitario, "Valor Unitário");
    const TotalEspecie valor = calculaValorTotalEspecie(0, 320.10);
    EXPECT_DOUBLE_EQ(valor.valorTotal, 320.10);
    EXPECT_EQ(valor.rotuloValorUnitario, "Valor");

    EXPECT_FALSE(validaQuantidadeEspecie(false, 0, QStringLiteral("P")).isEmpty());
    EXPECT_FALSE(validaQuantidadeEspecie(false, 0, QStringLiteral("J")).isEmpty());
    EXPECT_TRUE(validaQuantidadeEspecie(false, 0, QStringLiteral("C")).isEmpty());
    EXPECT_TRUE(validaQuantidadeEspecie(true, 0, QStringLiteral("P")).isEmpty());
    EXPECT_TRUE(validaQuantidadeEspecie(false, 2, QStringLiteral("P")).isEmpty());
}

TEST(NotasFiscaisAcerto, NotaProdutorRecebeModeloChaveEEspecie) {
    korva::test::TempDatabase db(true, "FATURISTA");
    db.host().execute(QStringLiteral("INSERT INTO KORVA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, "
                                     "ID_ORDEM_COMPRA_GADO, MODELO_DOCUMENTO_FISCAL, CHAVE_ACESSO, ESPECIE) "
                                     "VALUES (801, 9601, 5, 'OLD', 'NFe')"));
    atualizaNotafiscalProdutor(db.host(), 801, 4, QString(), QStringLiteral("NFP"));
    db::ResultSet r = db.host().select(QStringLiteral("SELECT MODELO_DOCUMENTO_FISCAL, CHAVE_ACESSO, ESPECIE "
                                                      "FROM KORVA_PEC.NOTA_FISCAL_PRODUTOR WHERE ID_NOTA_FISCAL_PRODUTOR = 801"));
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.rows[0][0].toInt(), 4);
    EXPECT_TRUE(r.rows[0][1].isNull());
    EXPECT_EQ(r.rows[0][2].toString(), "NFP");

    atualizaNotafiscalProdutor(db.host(), 801, 5, kChave, QStringLiteral("NFe"));
    r = db.host().select(QStringLiteral("SELECT CHAVE_ACESSO FROM KORVA_PEC.NOTA_FISCAL_PRODUTOR WHERE ID_NOTA_FISCAL_PRODUTOR = 801"));
    EXPECT_EQ(r.rows[0][0].toString(), kChave);
}

TEST(NotasFiscaisAcerto, ExclusaoDaNotaDoAcerto) {
    korva::test::TempDatabase db(true, "FATURISTA");
    db::Connection& c = db.host();
    auto exec = [&c](const QString& sql) { c.execute(sql); };
    auto conta = [&c](const QString& sql) { return c.select(sql).rows[0].value(0).toInt(); };
    // Settlement 9701 with its rancher's note (link 1, incoming note 901) and a complement (link 2, note 902),
    // each with a payable and the payment line pointing at it.
    for (int i : {1, 2}) {
        const QString n = QString::number(900 + i);
        exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO) VALUES (" + n + ", 'D')");
        exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, ID_NOTA_FISCAL) VALUES (" + n + ", 1, " + n + ")");
        exec("INSERT INTO KORVA_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO_NOTA_FISCAL, ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA, TIPO_NOTA, VALOR) "
             "VALUES (" + QString::number(i) + ", 9701, " + n + ", '" + (i == 1 ? "J" : "C") + "', 100)");
        exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_NOTA_ENTRADA, VALOR) VALUES (" + n + ", " + n + ", 100)");
        exec("INSERT INTO KORVA_PEC.ACERTO_FORMA_PAGAMENTO (ID_ACERTO_FORMA_PAGAMENTO, ID_ACERTO, SEQUENCIAL_TITULO_PAGAR) VALUES (" +
             n + ", 9701, " + n + ")");
    }
    auto recusa = [&c](double id) {
        try {
            excluiNotaAcerto(c, id);
        } catch (const Recusa& r) {
            return r.texto();
        }
        return QString();
    };

    // The rancher's note waits for its complement.
    EXPECT_TRUE(recusa(1).contains("primeiro exclua as Notas Terceiro Complemento"));
    // An authorised or cancelled note stays.
    exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 902");
    EXPECT_EQ(situacaoNotaAcerto(c, 2), "Autorizada");
    EXPECT_EQ(recusa(2), "Atenção! Operação não permitida a Nota Fiscal está Autorizada!");
    exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'C' WHERE ID_NOTA_FISCAL = 902");
    EXPECT_EQ(recusa(2), "Atenção! Operação não permitida a Nota Fiscal está Cancelada!");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KORVA_PEC.ACERTO_NOTA_FISCAL WHERE ID_ACERTO = 9701"), 2);

    // A note in typing goes with its payable and payment line; the other note's stay.
    exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 902");
    EXPECT_EQ(recusa(2), QString());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KORVA_PEC.ACERTO_NOTA_FISCAL WHERE ID_ACERTO_NOTA_FISCAL = 2"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = 902"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO WHERE SEQUENCIAL_TITULO_PAGAR = 902"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = 901"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO WHERE SEQUENCIAL_TITULO_PAGAR = 901"), 1);
    // Now the rancher's note may go too.
    EXPECT_EQ(recusa(1), QString());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KORVA_PEC.ACERTO_NOTA_FISCAL WHERE ID_ACERTO = 9701"), 0);
}

}  // namespace
