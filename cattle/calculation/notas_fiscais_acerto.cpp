/*
 * Applies the rules of a settlement's note editor without touching its controls: aplicaTipoNota
 * and aplicaModelo change the row passed in and describe the controls in a ControlesNotaAcerto.
 * The checks before saving return the text to show, empty when nothing is wrong, whereas
 * excluiNotaAcerto throws Recusa. The grid title chosen with the kind is needed again later, as
 * the value warning names the grid by it. The last functions work on stored notes: their
 * situation, their payables and their deletion.
 */
#include "cattle/calculation/notas_fiscais_acerto.h"

#include <cmath>
#include <stdexcept>

#include "cattle/calculation/forma_pagamento_acerto.h"
#include "cattle/calculation/notas_devolucoes_acerto.h"
#include "cattle/calculation/transacao.h"
#include "framework/korva_documentos.h"
#include "platform/db/connection.h"

namespace calculo {

namespace {
const QString kTituloComplemento = QStringLiteral("Espécies que serão complementadas");
}

// An index other than 1 or 2, such as -1 for no selection, gives "J"; indiceDoTipoNota likewise
// maps unknown text to 0.
QString tipoNotaDoIndice(int indice) {
    switch (indice) {
        case 1: return QStringLiteral("C");
        case 2: return QStringLiteral("P");
        default: return QStringLiteral("J");
    }
}

int indiceDoTipoNota(const QString& tipo) {
    if (tipo == QLatin1String("C")) return 1;
    if (tipo == QLatin1String("P")) return 2;
    return 0;
}

ControlesNotaAcerto aplicaTipoNota(CamposNotaAcerto& n, int indice, const ContextoNotaAcerto& ctx, bool emEdicao) {
    ControlesNotaAcerto c;
    n.tipoNota = tipoNotaDoIndice(indice);
    c.valoresSomenteLeitura = indice == 0;
    c.botaoNotaProdutor = indice == 0;
    c.tituloGrade = kTituloComplemento;
    c.painelIcms = true;
    c.numeroSerieChaveHabilitados = true;

    auto limpaValores = [&n] {
        n.serie.clear();
        n.numeroNota.clear();
        n.valor = 0;
        n.baseIcms = 0;
        n.aliquotaIcms = 0;
    };
    // Must run before proximoNumero below, or the series and number it fills in would be wiped.
    // Choosing the same kind again also clears what was typed.
    limpaValores();
    c.modeloHabilitado = true;

    if (indice == 0) {
        n.complemento = 0;
        c.especieHabilitada = false;
        c.datas = false;
        c.chaveVisivel = false;
        return c;
    }

    n.complemento = 1;
    n.dataEmissao = ctx.dataEmissao;
    n.dataEntrada = ctx.dataEntrada;
    n.modelo = 4;
    // Order matters: for a complement, model 4 makes aplicaModelo clear and hide the key and set
    // "NFP", and the lines after it show the key again but disabled. For an own note the call
    // returns at once.
    aplicaModelo(n, c, indice, {});
    c.datas = true;
    c.chaveVisivel = true;
    c.chaveHabilitada = false;
    c.gradeEspecies = true;

    if (indice == 1) {
        c.especieHabilitada = true;
        c.categoriaComplemento = true;
        if (emEdicao && (n.categoriaComplemento.isNull() || n.categoriaComplemento.toString().trimmed().isEmpty()))
            n.categoriaComplemento = ctx.categoriaComplemento;
    } else {
        c.especieHabilitada = false;
        // Calling an empty std::function would throw, hence the test. The species it fills in is
        // replaced by "NFe" below; series and number stay.
        if (ctx.proximoNumero) ctx.proximoNumero(n.especie, n.serie, n.numeroNota);
        c.tituloGrade = QStringLiteral("Itens");
        c.categoriaPropria = true;
        n.modelo = 5;
        n.especie = QStringLiteral("NFe");
        c.numeroSerieChaveHabilitados = false;
        c.painelIcms = false;
    }
    return c;
}

void aplicaModelo(CamposNotaAcerto& n, ControlesNotaAcerto& c, int indice, const QString& chaveNotaProdutor) {
    if (indice != 0 && indice != 1) return;
    if (n.modelo == 5) {
        c.chaveVisivel = true;
        c.chaveHabilitada = true;
        // The producer note's key replaces whatever the row had, even when it is empty; a
        // complement keeps its own key.
        if (indice == 0) n.chaveAcesso = chaveNotaProdutor;
        n.especie = QStringLiteral("NFe");
        return;
    }
    n.chaveAcesso.clear();
    c.chaveHabilitada = false;
    c.chaveVisivel = false;
    n.especie = n.modelo == 6 ? QStringLiteral("NF") : QStringLiteral("NFP");
}

QString aplicaChaveDigitada(CamposNotaAcerto& n, const QString& chave) {
    const QString k = chave.trimmed();
    if (k.isEmpty()) return {};
    QString erro;
    try {
        erro = ValidaChaveAcesso(k, 0, QString(), n.dataEmissao, 55, 0, 0);
    } catch (const std::exception&) {
        // An exception from the test becomes an ordinary message, so the caller has one way to
        // learn of a refusal.
        erro = QStringLiteral("Chave de Acesso Inválida!");
    }
    if (!erro.trimmed().isEmpty()) return erro;
    n.chaveAcesso = k;
    n.modelo = 5;
    const SerieNumeroChave sn = serieNumeroDaChave(k);
    n.serie = sn.serie;
    n.numeroNota = sn.numero;
    n.especie = QStringLiteral("NFe");
    return {};
}

QString confereValorEspeciesNota(const CamposNotaAcerto& n, bool temLinhas, double somaEspecies,
                                 const QString& tituloGrade) {
    if (n.tipoNota != QLatin1String("C") && n.tipoNota != QLatin1String("P")) return {};
    // A zero or negative value skips the check. Above zero, a note without lines is warned about
    // too: 1500 with lines of 1000 and 500 passes, 1500 with 1000 and 499 does not.
    if (!(n.valor > 0)) return {};
    if (temLinhas && confereValorEspecies(n.valor, somaEspecies)) return {};
    return QStringLiteral("Atenção! O Valor Total da Nota não confere com a soma do valor total lançado em ") +
           tituloGrade + QStringLiteral("\nVerifique!");
}

QString recusaGravacaoNota(const CamposNotaAcerto& n, bool temLinhas, double somaEspecies, const QString& tituloGrade) {
    const QString especies = confereValorEspeciesNota(n, temLinhas, somaEspecies, tituloGrade);
    if (!especies.isEmpty()) return especies;
    // Compared only when both dates are set; the same day passes.
    if (n.tipoNota == QLatin1String("C") && n.dataEntrada.isValid() && n.dataEmissao.isValid() &&
        n.dataEntrada < n.dataEmissao)
        return QStringLiteral("Data da Emissão é maior do que a data de Entrada! ");
    return {};
}

void atualizaNotafiscalProdutor(db::Connection& c, double idNotaFiscalProdutor, double modeloDocumento,
                                const QString& chaveAcesso, const QString& especie) {
    // An empty key is bound as null, which clears a key stored earlier, for instance after a
    // change from model 5 to 4.
    c.execute(QStringLiteral("UPDATE KORVA_PEC.NOTA_FISCAL_PRODUTOR SET MODELO_DOCUMENTO_FISCAL = :M, "
                             "CHAVE_ACESSO = :C, ESPECIE = :E WHERE ID_NOTA_FISCAL_PRODUTOR = :I"),
              {{"M", modeloDocumento},
               {"C", chaveAcesso.isEmpty() ? QVariant() : QVariant(chaveAcesso)},
               {"E", especie},
               {"I", idNotaFiscalProdutor}});
}

TotalEspecie calculaValorTotalEspecie(double quantidade, double valorUnitario) {
    TotalEspecie t;
    // Only the whole part counts: 2.7 at 100 gives 200, while 0.7 becomes 0 and gives 100 under
    // the label "Valor".
    const double inteira = std::trunc(quantidade);
    if (inteira != 0) {
        t.valorTotal = inteira * valorUnitario;
        t.rotuloValorUnitario = QStringLiteral("Valor Unitário");
    } else {
        t.valorTotal = valorUnitario;
        t.rotuloValorUnitario = QStringLiteral("Valor");
    }
    return t;
}

QString validaQuantidadeEspecie(bool categoriaComplemento, double quantidade, const QString& tipoNota) {
    if (categoriaComplemento || quantidade > 0 || tipoNota == QLatin1String("C")) return {};
    return QStringLiteral("Atenção! É necessário informar a quantidade, a Categoria Informada não é de Nota de "
                          "Complemento");
}

}  // namespace calculo

namespace calculo {

QString situacaoNotaAcerto(db::Connection& c, double idAcertoNotaFiscal) {
    // The inner joins drop a link that lacks an incoming note or an electronic document, which
    // gives the empty answer; a document whose SITUACAO is null still gives a row and ends as
    // "Processamento".
    const db::ResultSet r = c.select(
        QStringLiteral("SELECT NF.SITUACAO FROM KORVA_PEC.ACERTO_NOTA_FISCAL F JOIN KORVA_MAT.NOTA_ENTRADA N ON "
                       "N.SEQUENCIAL_NOTA_ENTRADA = F.SEQUENCIAL_NOTA_ENTRADA JOIN KORVA_NFE.NOTA_FISCAL NF ON "
                       "NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL WHERE F.ID_ACERTO_NOTA_FISCAL = :I"),
        {{"I", idAcertoNotaFiscal}});
    if (r.rows.isEmpty()) return {};
    const QString s = r.rows[0].value(0).toString();
    if (s == QLatin1String("D")) return QStringLiteral("Digitação");
    if (s == QLatin1String("A")) return QStringLiteral("Autorizada");
    if (s == QLatin1String("C")) return QStringLiteral("Cancelada");
    if (s == QLatin1String("G")) return QStringLiteral("Denegada");
    return QStringLiteral("Processamento");
}

bool notaPossuiTitulos(db::Connection& c, const QVariant& sequencialNotaEntrada) {
    if (sequencialNotaEntrada.isNull()) return false;
    return !c.select(QStringLiteral("SELECT 1 FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :N"),
                     {{"N", sequencialNotaEntrada}})
                .rows.isEmpty();
}

void excluiTitulosNotaEntrada(db::Connection& c, const QVariant& sequencialNotaEntrada) {
    // The payment lines go first because the subquery finds them through TITULO_PAGAR; with the
    // payables gone it would match nothing and the lines would stay behind.
    c.execute(QStringLiteral("DELETE FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO WHERE SEQUENCIAL_TITULO_PAGAR IN (SELECT "
                             "SEQUENCIAL_TITULO_PAGAR FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :N)"),
              {{"N", sequencialNotaEntrada}});
    c.execute(QStringLiteral("DELETE FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :N"),
              {{"N", sequencialNotaEntrada}});
}

void excluiNotaAcerto(db::Connection& c, double idAcertoNotaFiscal) {
    const QString situacao = situacaoNotaAcerto(c, idAcertoNotaFiscal);
    // These texts are the ones situacaoNotaAcerto returns for the grid, so a change of wording
    // there must be made here too, or the refusal stops working. The other situations do not stop
    // the deletion here.
    if (situacao == QLatin1String("Autorizada"))
        throw Recusa(QStringLiteral("Atenção! Operação não permitida a Nota Fiscal está Autorizada!"));
    if (situacao == QLatin1String("Cancelada"))
        throw Recusa(QStringLiteral("Atenção! Operação não permitida a Nota Fiscal está Cancelada!"));
    const db::ResultSet r = c.select(QStringLiteral("SELECT ID_ACERTO, TIPO_NOTA, SEQUENCIAL_NOTA_ENTRADA FROM "
                                                    "KORVA_PEC.ACERTO_NOTA_FISCAL WHERE ID_ACERTO_NOTA_FISCAL = :I"),
                                     {{"I", idAcertoNotaFiscal}});
    if (r.rows.isEmpty()) return;
    validaExclusaoNotaTerceiro(c, r.rows[0].value(0).toDouble(), r.rows[0].value(1).toString());
    const QVariant notaEntrada = r.rows[0].value(2);

    // Runs as one unit so that the payables do not vanish while the link stays. They are found by
    // the number read above, and a link without one skips that step. The incoming note itself is
    // not deleted.
    emTransacao(c, [&] {
    if (!notaEntrada.isNull()) excluiTitulosNotaEntrada(c, notaEntrada);
    c.execute(QStringLiteral("DELETE FROM KORVA_PEC.ACERTO_NOTA_FISCAL WHERE ID_ACERTO_NOTA_FISCAL = :I"),
              {{"I", idAcertoNotaFiscal}});
    });
}

}  // namespace calculo
