// Posting of a settlement row: the incoming cattle note with its species items, taxes, advance links,
// payment-form lines, payable corrections and the ICMS paid at origin. One save is one transaction: the
// settlement row and everything posting writes are committed once by the caller, and any failure rolls
// all of it back (no note that existed before the save is ever removed).
#include <QMap>
#include <cmath>

#include "cattle/settlement/faturamento_detalhe.h"
#include "cattle/settlement/faturamento_entrada.h"
#include "cattle/settlement/notas_acerto.h"
#include "framework/korva.h"
#include "framework/rotinas.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/error.h"
#include "platform/db/oracle_functions.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

namespace {

db::Connection& conexao() { return db::defaultDatabase()->connection(); }

QVariant valor(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> p = {}) {
    return conexao().scalar(sql, p);
}

double r2(double v) { return db::oracleRound(v, 2); }

// A failure of a posting step: the step's text, a carriage return and the database's message.
[[noreturn]] void falha(const QString& texto, const std::exception& e) {
    throw std::runtime_error((texto + "\r" + ui::exceptionText(e)).toStdString());
}

void executaBloco(const QString& bloco, std::initializer_list<std::pair<QString, QVariant>> p) {
    conexao().execute(bloco, p);
}

}  // namespace

double TF_FaturamentoDetalhe::Redonda(quint8 casas, double VR) { return Arredonda(casas, VR); }

void TF_FaturamentoDetalhe::tributacaoFaturamento(double nota) {
    executaBloco("BEGIN KORVA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_FATURAMENTO(:N, :E); END;",
                 {{"N", nota}, {"E", empresaAtual()}});
}

int TF_FaturamentoDetalhe::geraFinanceiro() {
    const QVariant v = valor(
        "SELECT GERA_FINANCEIRO FROM KORVA_PEC.PARAMETROS_NATUREZA_OPERACAO WHERE CODIGO_EMPRESA = :E AND "
        "SEQUENCIAL_CATEGORIA_ENTRADA = :C",
        {{"E", empresaAtual()}, {"C", categoriaEntrada()}});
    return v.isNull() || !v.isValid() ? 1 : v.toInt();
}

QString TF_FaturamentoDetalhe::ufPropriedade(double idPropriedade) {
    if (detalhe_) return detalhe_->UFPropriedade(idPropriedade);
    return valor("SELECT CI.UF FROM KORVA_PEC.PROPRIEDADE_RURAL PR, KORVA_FIN.CEP CP, KORVA_FIN.CIDADE CI WHERE "
                 "PR.ID_PROPRIEDADE_RURAL = :P AND CP.CEP = PR.CEP AND CI.ID_CIDADE = NVL(CP.ID_CIDADE, CP.CODIGO_CIDADE)",
                 {{"P", idPropriedade}})
        .toString();
}

// --- Numbering, occurrences and Funrural detachment ---------------------------------------------------

double ProximoNumeroNFAcerto(double empresa, int utilizaNfe, int tipoAmbiente) {
    const db::ResultSet ven = conexao().select(
        "SELECT CONTROLA_NUMERACAO_NOTA, ESPECIE_MATERIA_PRIMA, SERIE_MATERIA_PRIMA FROM KORVA_VEN.PARAMETROS WHERE "
        "CODIGO_EMPRESA = :E",
        {{"E", empresa}});
    auto ven_ = [&](int i) { return ven.rows.isEmpty() ? QVariant() : ven.rows[0].value(i); };
    const QString calculo = ValorConfiguracao("CALCULO_FATURAMENTO").toString();
    const bool homologacao = utilizaNfe == 1 && tipoAmbiente == 2;
    const bool producao = utilizaNfe == 1 && tipoAmbiente == 1;
    const bool controlada = (calculo != "METODO_C" && ven_(0).toInt() != 0) || (utilizaNfe != 0 && !homologacao);
    QVariant numero;
    if (controlada && producao) {
        numero = valor("SELECT KORVA_MAT.GERAR_NUMERO_NFE(:E, 'NE') FROM DUAL", {{"E", empresa}});
    } else if (controlada) {
        numero = valor("SELECT GREATEST(NVL((SELECT MAX(NOTA_SAIDA) FROM KORVA_MAT.NOTA_SAIDA WHERE CODIGO_EMPRESA = :E AND "
                       "UPPER(ESPECIE) = UPPER(:ESP) AND SERIE = :S), 0), NVL((SELECT MAX(NOTA_ENTRADA) FROM "
                       "KORVA_MAT.NOTA_ENTRADA WHERE CODIGO_EMPRESA = :E AND ORIGEM IN ('F', 'D') AND UPPER(ESPECIE) = "
                       "UPPER(:ESP) AND SERIE = :S), 0)) + 1 FROM DUAL",
                       {{"E", empresa}, {"ESP", ven_(1)}, {"S", ven_(2)}});
    } else {
        numero = valor("SELECT NVL(MAX(N.NOTA_ENTRADA), 0) + 1 FROM KORVA_MAT.NOTA_ENTRADA N, KORVA_PEC.PARAMETROS P WHERE "
                       "N.CODIGO_EMPRESA = :E AND P.CODIGO_EMPRESA = N.CODIGO_EMPRESA AND N.SERIE = P.SERIE AND "
                       "N.ORIGEM IN ('F', 'D')",
                       {{"E", empresa}});
    }
    return numero.toString().toDouble();
}

double TF_FaturamentoDetalhe::ProximoNumeroNF() {
    const double empresa = empresaAtual();
    Q_VenParametros->close();
    Q_VenParametros->paramByName("CODIGO_EMPRESA").setAsFloat(empresa);
    Q_VenParametros->open();
    return ProximoNumeroNFAcerto(empresa, utiliza_nfe, tipo_ambiente);
}

TNotaEntrada TF_FaturamentoDetalhe::proximoNumeroNotaEntradaEspecieSerie() {
    TNotaEntrada n;
    n.numero_nota = ProximoNumeroNF();
    n.serie = Q_VenParametros->isEmpty() ? QString() : Q_VenParametros->fieldByName("SERIE_MATERIA_PRIMA").asString();
    n.especie = Q_VenParametros->isEmpty() ? QString() : Q_VenParametros->fieldByName("ESPECIE_MATERIA_PRIMA").asString();
    return n;
}

double TF_FaturamentoDetalhe::ValorOcorrencia(double ID_Acerto) {
    return valor("SELECT NVL(SUM(DECODE(O.TIPO, 'C', DECODE(NVL(O.GERA_NOTA_COMPLEMENTO, 0), 1, 0, OA.VALOR), 'D', "
                 "-OA.VALOR, 0)), 0) FROM KORVA_PEC.OCORRENCIA_ACERTO OA, KORVA_PEC.OCORRENCIA O WHERE "
                 "O.ID_OCORRENCIA = OA.ID_OCORRENCIA AND OA.ID_ACERTO = :A",
                 {{"A", ID_Acerto}})
        .toDouble();
}

int TF_FaturamentoDetalhe::VerificaDestacaFunrural() {
    const int parametroModo = int(parametroNum("DESTACA_FUNRURAL_NOTA"));
    if (parametroModo >= 1) return parametroModo;
    const db::ResultSet rs = conexao().select(
        "SELECT NVL(P.DESTACA_FUNRURAL, 0) FROM KORVA_PEC.PECUARISTA P, KORVA_VEN.ENTIDADE E WHERE P.ID_ENTIDADE = "
        "E.ID_ENTIDADE AND E.CODIGO_ENTIDADE = :C",
        {{"C", Q_Acerto->isEmpty() ? QVariant() : Q_Acerto->fieldByName("CODIGO_ENTIDADE").value()}});
    return rs.rows.isEmpty() ? parametroModo : rs.rows[0].value(0).toInt();
}

double TF_FaturamentoDetalhe::ValorOcorrenciaNFComplementoDebito(double ID_Acerto) {
    return valor("SELECT NVL(SUM(OA.VALOR), 0) FROM KORVA_PEC.OCORRENCIA_ACERTO OA, KORVA_PEC.OCORRENCIA O WHERE "
                 "O.ID_OCORRENCIA = OA.ID_OCORRENCIA AND OA.ID_ACERTO = :A AND O.TIPO = 'D' AND "
                 "NVL(O.GERA_NOTA_COMPLEMENTO, 0) = 1",
                 {{"A", ID_Acerto}})
        .toDouble();
}

// --- Posting --------------------------------------------------------------------------------------------

void TF_FaturamentoDetalhe::GravaAcerto(const QString& modo, double aliquotaFunrural, double lote) {
    db::Database& base = *db::defaultDatabase();
    gerando_acerto = true;
    situacao_acerto = modo;
    ValorCalculado = aliquotaFunrural;
    NumeroLote = lote;
    if (!base.inTransaction()) base.startTransaction();
    try {
        Q_Acerto->post();
        if (Q_Acerto->updatesPending()) Q_Acerto->applyUpdates();
        Q_Acerto->commitUpdates();
        if (base.inTransaction()) base.commit();
    } catch (...) {
        if (base.inTransaction()) base.rollback();
        gerando_acerto = false;
        if (Q_Acerto->state() != db::DataSetState::Browse) Q_Acerto->cancel();
        Q_Acerto->cancelUpdates();
        throw;
    }
}

void TF_FaturamentoDetalhe::Q_AcertoAfterPost(db::Query& q) {
    if (q.updatesPending() && situacao_acerto == "NFP") {
        q.applyUpdates();
        q.commitUpdates();
        return;
    }
    const double idAcertoPostado = q.fieldByName("ID_ACERTO").asFloat();
    const double debito = ValorOcorrenciaNFComplementoDebito(idAcertoPostado);
    B_Bonus->setEnabled(q.isEmpty());
    if (detalhe_) detalhe_->PostaOcorrencias();
    Q_VenParametros->close();
    Q_VenParametros->paramByName("CODIGO_EMPRESA").setAsFloat(empresaAtual());
    Q_VenParametros->open();
    const int financeiro = geraFinanceiro();
    id_acerto = idAcertoPostado;
    if (CheckBox1->isChecked()) return;

    db::Database& base = *db::defaultDatabase();
    if (!base.inTransaction()) base.startTransaction();
    try {
        // The settlement row itself is written first, inside the same transaction.
        if (q.updatesPending()) q.applyUpdates();
        q.commitUpdates();
        if (situacao_acerto == "N") {
            lancaNotaNova(q, debito, financeiro);
        } else if (situacao_acerto == "A") {
            lancaNotaExistente(q, debito);
        }
        if (gerando_acerto && nota_entrada > 0) lancaAdiantamentosEFormas(q, financeiro);
        corrigeTitulos(q, financeiro);
        lancaIcmsOrigem(q);
    } catch (...) {
        // Nothing of the save stays: the list is read again so that it shows no row the rollback removed.
        if (base.inTransaction()) base.rollback();
        try {
            AtivaQueryAcerto();
        } catch (...) {
        }
        throw;
    }
    gerando_acerto = false;
    if (situacao_acerto == "A" && nota_entrada > 0 && Q_Acerto->active()) AtivaQueryAcerto();
}

// The note amounts of a settlement row: the same rules for a new note and for the update of an existing
// one, except that the update takes the debit occurrences off and always takes the origin ICMS off the
// products when accessory expenses are printed.
TF_FaturamentoDetalhe::ValoresNota TF_FaturamentoDetalhe::valoresNota(db::Query& q, bool existente, double debito) {
    const int modo = VerificaDestacaFunrural();
    const QVariant deduz = ValorConfiguracao("DEDUZ_ADIANTAMENTO_NOTA_GADO");
    const bool deduzZero = !deduz.isNull() && deduz.toString().trimmed() == "0";
    auto num = [&](const char* c) { return q.fieldByName(c).asFloat(); };
    const bool despesasImpressas = parametroNum("IMPRIME_DESPESAS_ACESSORIAS_OC") == 1 && parametroNum("RATEAR_ICMS_ITENS") == 0;
    ValoresNota v;
    v.despesas = despesasImpressas ? num("ICMS_ORIGEM") + num("ICMS_ORIGEM_FRETE") : 0;
    v.total = num("VALOR_BRUTO");
    if (num("VALOR_BONUS_FIDELIDADE") > 0 || num("VALOR_BONUS_QUALIDADE") > 0)
        v.total += num("VALOR_BONUS_FIDELIDADE") + num("VALOR_BONUS_QUALIDADE");
    if (modo == 2) v.total += num("VALOR_FUNRURAL");
    v.produtos = deduzZero ? num("VALOR_BRUTO") + ((modo == 1 || modo == 2) ? num("VALOR_FUNRURAL") : 0) : num("VALOR_LIQUIDO");
    if (existente) {
        v.total -= debito;
        v.produtos -= debito;
    }
    if (despesasImpressas && (existente || deduzZero)) v.produtos -= num("ICMS_ORIGEM") + num("ICMS_ORIGEM_FRETE");
    v.icms = num("ICMS_ORIGEM");
    v.descontos = deduzZero && modo == 1 ? num("VALOR_FUNRURAL") : 0;
    return v;
}

void TF_FaturamentoDetalhe::lancaNotaNova(db::Query& q, double /*debito*/, int /*financeiro*/) {
    nota_entrada = 0;  // no key of an earlier settlement reaches the later steps
    if (!ValidaCategoriaEntrada() || !ValidaCodFormaPgtoSefaz(codigoPgtoSefaz(), descricaoPgtoSefaz())) return;
    BloqueiaTabela("KORVA_MAT.NOTA_SAIDA");
    const double empresa = empresaAtual();
    const ValoresNota v = valoresNota(q, false, 0);

    const double chave = ProximoSequencial("KORVA_MAT.SQ_NOTA_ENTRADA");
    const QString calculo = ValorConfiguracao("CALCULO_FATURAMENTO").toString();
    const QString serieGado = parametro("SERIE").toString();
    const bool homologacaoOuSem = utiliza_nfe == 0 || (utiliza_nfe == 1 && tipo_ambiente == 2);
    const bool producao = utiliza_nfe == 1 && tipo_ambiente == 1;
    const double idPropriedade = q.fieldByName("ID_PROPRIEDADE_RURAL").asFloat();
    const QString ufProp = ufPropriedade(idPropriedade);
    double aliquotaIcms = 0;
    if (detalhe_) aliquotaIcms = ufProp != ufEmpresa() ? detalhe_->AliquotaIcmsForaEstado() : detalhe_->AliquotaIcmsCalculo();
    else aliquotaIcms = valor("SELECT NVL(ALIQUOTA_ICMS_GADO, 0) FROM KORVA_MAT.ESTADO WHERE UF = :U", {{"U", ufProp}}).toDouble();

    // Numbering: the next number is taken under the unique index; a number another session took in the
    // meantime is drawn again.
    for (int tentativa = 0;; ++tentativa) {
        QVariant numero;
        QString serie = serieGado, especie = "NF";
        if (calculo == "METODO_C" && homologacaoOuSem) {
            numero = serieGado == "3" ? QVariant(chave) : QVariant(ProximoNumeroNF());
        } else if ((Q_VenParametros->isEmpty() ? 0 : Q_VenParametros->fieldByName("CONTROLA_NUMERACAO_NOTA").asInteger()) == 1 ||
                   producao) {
            if (VerificaContabilizaCategoria() == 1) {
                const TNotaEntrada n = proximoNumeroNotaEntradaEspecieSerie();
                numero = n.numero_nota;
                serie = n.serie;
                especie = n.especie;
            } else {
                numero = chave;
            }
        } else {
            numero = chave;
        }
        try {
            executaBloco(
                "INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_FORNECEDOR, CODIGO_EMPRESA, NOTA_ENTRADA,"
                " SERIE, ESPECIE, DATA_EMISSAO, DATA_LIVRO, DATA_ENTRADA, DESPESAS_ACESSORIAS, VALOR_TOTAL, TOTAL_PRODUTOS,"
                " VALOR_ICMS, DESCONTOS, SENHA, NOTA_SAIDA, ORIGEM, CONFERIDA, BASE_ICMS, ISENTOS_ICMS, OUTRAS_ICMS, BASE_IPI,"
                " ALIQUOTA_IPI, VALOR_IPI, OUTRAS_IPI, FRETE, ALIQUOTA_ICMS, SITUACAO, TIPO_FRETE, FORMA_PGTO_SEFAZ,"
                " DESC_MEIO_PAGAMENTO_SEFAZ, SEQUENCIAL_CATEGORIA_ENTRADA, ID_PROPRIEDADE_RURAL, UF, CODIGO_INDICE,"
                " ID_ORDEM_COMPRA_GADO) VALUES (:K, :FORNECEDOR, :EMPRESA, :NUMERO, :SERIE, :ESPECIE, TRUNC(:EMISSAO),"
                " TRUNC(:EMISSAO), TRUNC(:ENTRADA), :DESPESAS, :TOTAL, :PRODUTOS, :ICMS, :DESCONTOS,"
                " KORVA_MAT.SQ_SENHA_NOTA.NEXTVAL, 0, 'F', 'N', 0, 0, 0, 0, 0, 0, 0, 0, :ALIQUOTA, 'F', :FRETE, :PGTO,"
                " :DESC_PGTO, :CATEGORIA, :PROPRIEDADE, :UF, :INDICE, :ORDEM)",
                {{"K", chave},
                 {"FORNECEDOR", q.fieldByName("CODIGO_FORNECEDOR").value()},
                 {"EMPRESA", empresa},
                 {"NUMERO", numero},
                 {"SERIE", serie},
                 {"ESPECIE", especie},
                 {"EMISSAO", cxDateEdit1->date()},
                 {"ENTRADA", cxDateEdit2->date()},
                 {"DESPESAS", v.despesas},
                 {"TOTAL", v.total},
                 {"PRODUTOS", v.produtos},
                 {"ICMS", v.icms},
                 {"DESCONTOS", v.descontos},
                 {"ALIQUOTA", aliquotaIcms},
                 {"FRETE", F_FaturamentoEntrada->ordemCampo("TIPO_FRETE")},
                 {"PGTO", codigoPgtoSefaz()},
                 {"DESC_PGTO", descricaoPgtoSefaz()},
                 {"CATEGORIA", categoriaEntrada()},
                 {"PROPRIEDADE", idPropriedade},
                 {"UF", (calculo == "METODO_C" || calculo == "METODO_F") ? QVariant(ufProp) : QVariant()},
                 {"INDICE", F_FaturamentoEntrada->ordemCampo("codigo_indice")},
                 {"ORDEM", ordemAtual()}});
            break;
        } catch (const db::DatabaseError& e) {
            const bool repetido = QString(e.what()).contains("UNIQUE", Qt::CaseInsensitive) && numero != QVariant(chave);
            if (repetido && tentativa < 20) continue;
            falha("Problemas ao Incluir a Nota de Entrada (Acerto): ", e);
        }
    }
    conexao().execute("UPDATE KORVA_PEC.ACERTO SET SEQUENCIAL_NOTA_ENTRADA = :N WHERE ID_ACERTO = :A",
                      {{"N", chave}, {"A", id_acerto}});
    nota_entrada = chave;
    geraItensNotaNova(q);
    NumeroLote = 0;
    try {
        tributacaoFaturamento(nota_entrada);
    } catch (const std::exception& e) {
        falha("Erro ao gerar a Tributação Nota de Entrada: ", e);
    }
    situacao_acerto = "A";
    executaBloco("BEGIN KORVA_MAT.PKG_TRIBUTACAO_ENTRADA.CALCULA_OUTROS_IMPOSTOS(:N); END;", {{"N", nota_entrada}});
}

void TF_FaturamentoDetalhe::lancaNotaExistente(db::Query& q, double debito) {
    nota_entrada = q.fieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat();
    if (!gerando_acerto) return;
    const ValoresNota v = valoresNota(q, true, debito);
    try {
        conexao().execute("UPDATE KORVA_MAT.NOTA_ENTRADA SET CODIGO_FORNECEDOR = :F, DESPESAS_ACESSORIAS = :D, VALOR_TOTAL = "
                          "NVL(:T, 0), TOTAL_PRODUTOS = NVL(:P, 0), VALOR_ICMS = NVL(:I, 0), DESCONTOS = :DS WHERE "
                          "SEQUENCIAL_NOTA_ENTRADA = :N",
                          {{"F", q.fieldByName("CODIGO_FORNECEDOR").value()},
                           {"D", v.despesas},
                           {"T", v.total},
                           {"P", v.produtos},
                           {"I", v.icms},
                           {"DS", v.descontos},
                           {"N", nota_entrada}});
    } catch (const std::exception& e) {
        falha("Erro ao atualizar Nota Entrada: ", e);
    }
    executaBloco("BEGIN KORVA_MAT.PKG_TRIBUTACAO_ENTRADA.DESFAZ_CALCULO_IRRF_CSLL(:N); END;", {{"N", nota_entrada}});
    geraItensNotaExistente(q);
    NumeroLote = 0;
    if (detalhe_) detalhe_->ReabreFormasPagamento();
    if (nota_entrada > 0) {
        try {
            tributacaoFaturamento(nota_entrada);
        } catch (const std::exception& e) {
            falha("Erro ao gerar a Tributação Faturamento da Nota Entrada: ", e);
        }
    }
}

void TF_FaturamentoDetalhe::ExcluiNotaAcerto(double nota, double complemento, double ordem) {
    const std::initializer_list<std::pair<QString, QVariant>> p = {{"N", nota}, {"C", complemento}, {"O", ordem}};
    conexao().execute("DELETE FROM KORVA_PEC.ITEM_ESPECIE_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA IN (:N, :C)", p);
    conexao().execute("DELETE FROM KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA IN (:N, :C)", p);
    conexao().execute("DELETE FROM KORVA_PEC.ACERTO_NOTA_FISCAL WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", nota}});
    conexao().execute("UPDATE KORVA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL WHERE SEQUENCIAL_NOTA_ENTRADA = :N "
                      "AND SEQUENCIAL_TITULO_PAGAR IN (SELECT SEQUENCIAL_TITULO_PAGAR FROM KORVA_PEC.ADIANTAMENTO_COMPRA_GADO "
                      "WHERE ID_ORDEM_COMPRA_GADO = :O)",
                      {{"N", nota}, {"O", ordem}});
    conexao().execute("DELETE FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA IN (:N, :C)", p);
    conexao().execute("UPDATE KORVA_PEC.ACERTO SET SEQUENCIAL_NOTA_ENTRADA = NULL, SEQUENCIAL_NOTA_COMPLEMENTO = NULL "
                      "WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                      {{"N", nota}});
    conexao().execute("DELETE FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA IN (:N, :C)", p);
}

// --- Species items ----------------------------------------------------------------------------------------

namespace {

struct ItemCalculado {
    double especie = 0;
    QString unidade;
    double quantidade = 0, subtotal = 0, unitario = 0, cabecas = 0;
};

}  // namespace

// The per-species computation: priced lots, further rows, debit occurrence shares.
static QList<ItemCalculado> calculaItensEspecie(TF_FaturamentoDetalhe& j, db::Query& q, double aliquota,
                                                double lote, const QString& uf) {
    db::Connection& c = conexao();
    const double acerto = q.fieldByName("ID_ACERTO").asFloat();
    const double ordem = j.ordemAtual();
    const double empresa = j.empresaAtual();
    const db::ResultSet oc = c.select("SELECT NVL(PESO_MORTO, 0), NVL(FUNRURAL_LIVRE, 0) FROM KORVA_PEC.ORDEM_COMPRA_GADO "
                                      "WHERE ID_ORDEM_COMPRA_GADO = :O",
                                      {{"O", ordem}});
    const int pesoMorto = oc.rows.isEmpty() ? 0 : oc.rows[0].value(0).toInt();
    const int funruralLivre = oc.rows.isEmpty() ? 0 : oc.rows[0].value(1).toInt();
    const QString tipoPeso = pesoMorto == 0 ? "V" : "M";
    const bool arroba =
        c.scalar("SELECT KORVA_PEC.PKG_PARAM_ORDEM_COMPRA_GADO.UNIDADE_COMPRA(:E) FROM DUAL", {{"E", empresa}}).toString() == "@";
    const db::ResultSet par = c.select(
        "SELECT NVL(UNIDADE_MEDIDA_NOTA_ENTRADA, 'CB'), NVL(RATEAR_ICMS_ITENS, 0), NVL(SOMA_DEVOLUCAO_NOTA_ENTRADA, 0), "
        "ID_ESPECIE_GRAXA_MACHO, ID_ESPECIE_GRAXA_FEMEA FROM KORVA_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :E",
        {{"E", empresa}});
    const QString unidade = par.rows.isEmpty() ? "CB" : par.rows[0].value(0).toString().toUpper();
    const bool kg = unidade == "KG";
    const int ratear = par.rows.isEmpty() ? 0 : par.rows[0].value(1).toInt();
    const int somaDevolucao = par.rows.isEmpty() ? 0 : par.rows[0].value(2).toInt();
    const bool imprime =
        c.scalar("SELECT KORVA_PEC.PKG_ACERTO.IMPRIME_DESPESAS_ACESSORIAS(:O) FROM DUAL", {{"O", ordem}}).toInt() != 0;
    const double adiantamentoIcms = q.fieldByName("ICMS_ORIGEM").asFloat() + q.fieldByName("ICMS_ORIGEM_FRETE").asFloat();
    const double icmsRateio = imprime ? adiantamentoIcms : 0;
    const double despesa = q.fieldByName("VALOR_DESPESAS").asFloat();
    const int destaca = j.VerificaDestacaFunrural();
    const double devolucao = j.ValorDevolucaoAcerto(acerto);
    const double ocorrencia = j.ValorOcorrenciaNFComplementoDebito(acerto);
    const bool regiaoDE = c.scalar("SELECT CODIGO_REGIAO_UF FROM KORVA_MAT.ESTADO WHERE UF = :U", {{"U", uf}}).toString() == "DE";
    const bool temItensNFP =
        c.scalar("SELECT COUNT(*) FROM KORVA_PEC.ITEM_NOTA_FISCAL_PRODUTOR I, KORVA_PEC.NOTA_FISCAL_PRODUTOR N WHERE "
                 "I.ID_NOTA_FISCAL_PRODUTOR = N.ID_NOTA_FISCAL_PRODUTOR AND N.ID_ORDEM_COMPRA_GADO = :O",
                 {{"O", ordem}})
            .toInt() > 0;

    // Priced part, per lot and species.
    const db::ResultSet lotes = c.select(
        "SELECT L.ID_LOTE_ABATE, NVL(L.INTEGRAL, 0) FROM KORVA_PEC.LOTE_ABATE L WHERE L.ID_LOTE_ABATE IN (SELECT "
        "AL.ID_LOTE_ABATE FROM KORVA_PEC.ACERTO_LOTE AL WHERE AL.ID_ACERTO = :A) OR L.ID_LOTE_ABATE = :L ORDER BY "
        "L.ID_LOTE_ABATE",
        {{"A", acerto}, {"L", lote}});
    QMap<double, ItemCalculado> precificados;
    QList<double> ordemEspecies;
    for (const auto& lt : lotes.rows) {
        const int integral = lt.value(1).toInt();
        const db::ResultSet rs = c.select(
            "SELECT P.ID_ESPECIE_GADO_NOTA, "
            "SUM(P.PESO_LIQUIDO) - DECODE(:TP, 'V', NVL(SUM(CASE WHEN NVL(T.GRAXARIA, 0) = 1 AND P.TIPO_PESO = 'M' THEN "
            "P.QUANTIDADE_ACERTO END), 0), 0) KG, "
            "NVL(SUM(CASE WHEN NVL(T.GRAXARIA, 0) = 0 THEN P.QUANTIDADE_ACERTO END), 0) CAB_ACERTO, "
            "NVL(SUM(CASE WHEN NVL(T.GRAXARIA, 0) = 0 THEN P.QUANTIDADE END), 0) CAB_ABATE, "
            "NVL(SUM(P.VALOR_UNITARIO * P.PESO_LIQUIDO), 0) VALOR "
            "FROM KORVA_PEC.LOTE_ABATE_PRECO P LEFT JOIN KORVA_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = "
            "P.ID_TIPIFICACAO_GADO WHERE P.ID_LOTE_ABATE = :L AND NVL(P.PESO, 0) > 0 AND P.TIPO_PESO = :TP "
            "GROUP BY P.ID_ESPECIE_GADO_NOTA ORDER BY P.ID_ESPECIE_GADO_NOTA",
            {{"L", lt.value(0)}, {"TP", tipoPeso}});
        for (const auto& r : rs.rows) {
            const double especie = r.value(0).toDouble();
            const double acertada = kg ? r.value(1).toDouble() : r.value(2).toDouble();
            const double abatida = kg ? r.value(1).toDouble() : r.value(3).toDouble();
            double v = r.value(4).toDouble() / (arroba ? 15 : 1);
            if (funruralLivre == 1) {
                if (!temItensNFP) v = 0;
                else if (uf == "SP") v = v * 100 / (100 - aliquota);
                else v = (v + icmsRateio) * 100 / (100 - aliquota) - icmsRateio;
            }
            v -= devolucao;
            double qtd = 0, unit = 0;
            if (integral == 1 || acertada == abatida) {
                qtd = acertada;
                unit = v / (qtd == 0 ? 1 : qtd);
            } else {
                qtd = abatida - acertada;
                unit = qtd == 0 ? 0 : v / qtd;
            }
            if (qtd == 0) continue;
            ItemCalculado& it = precificados[especie];
            if (!ordemEspecies.contains(especie)) ordemEspecies << especie;
            it.especie = especie;
            it.unidade = unidade;
            it.quantidade += qtd;
            it.subtotal += unit * qtd;
        }
    }
    double totalSub = 0;
    for (auto& it : precificados) {
        it.subtotal = r2(it.subtotal);
        totalSub += it.subtotal;
    }
    for (auto& it : precificados) {
        const double parte = (regiaoDE || totalSub == 0) ? 0 : r2(icmsRateio * it.subtotal / totalSub);
        if (totalSub != 0) it.subtotal = it.subtotal - it.subtotal / totalSub * despesa;
        if (destaca == 0) it.subtotal = it.subtotal - (it.subtotal + parte) * aliquota / 100;
        if (ratear == 1) it.subtotal += parte;
    }
    // All rows, summed per species and unit.
    struct Soma {
        double quantidade = 0, valor = 0;
    };
    QList<std::pair<double, QString>> chaves;
    QMap<std::pair<double, QString>, Soma> soma;
    auto junta = [&](double especie, const QString& un, double qtd, double v) {
        const auto k = std::make_pair(especie, un);
        if (!soma.contains(k)) chaves << k;
        soma[k].quantidade += qtd;
        soma[k].valor += v;
    };
    for (double e : ordemEspecies) junta(e, unidade, precificados[e].quantidade, precificados[e].subtotal);
    const bool pessoaJuridica = q.fieldByName("ACERTO_PESSOA_JURIDICA").asInteger() == 1;
    if (!pessoaJuridica && somaDevolucao == 1) {
        const db::ResultSet dv = c.select("SELECT ID_ESPECIE_GADO, QUANTIDADE, VALOR_UNITARIO FROM KORVA_PEC.ACERTO_DEVOLUCAO "
                                          "WHERE ID_ACERTO = :A ORDER BY ID_ACERTO_DEVOLUCAO",
                                          {{"A", acerto}});
        for (const auto& r : dv.rows)
            junta(r.value(0).toDouble(), unidade, r.value(1).toDouble(), r.value(1).toDouble() * r.value(2).toDouble());
    }
    for (const auto& lt : lotes.rows) {
        const db::ResultSet g = c.select(
            "SELECT NVL(L.QTDE_GRAXA_BOI, 0), NVL(L.QTDE_GRAXA_VACA, 0) FROM KORVA_PEC.LOTE_ABATE L WHERE L.ID_LOTE_ABATE = :L",
            {{"L", lt.value(0)}});
        if (!g.rows.isEmpty() && !par.rows.isEmpty()) {
            // In kilograms on live weight a rendering carcass weighed on one side only counts half a head;
            // without such carcasses, each slaughter record typified as rendering (side B, else A) does.
            auto meiaCabeca = [&](const QVariant& especie) {
                if (!kg || tipoPeso != "V") return 0.0;
                const double meias =
                    c.scalar("SELECT COUNT(*) FROM KORVA_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = :L AND ID_ESPECIE_GADO = :E "
                             "AND ((CARCACA1 IS NULL AND CARCACA2 IS NOT NULL) OR (CARCACA1 IS NOT NULL AND CARCACA2 IS NULL))",
                             {{"L", lt.value(0)}, {"E", especie}})
                        .toDouble();
                if (meias > 0) return 0.5 * meias;
                return 0.5 * c.scalar("SELECT COUNT(*) FROM KORVA_PEC.REGISTRO_ABATE R, KORVA_PEC.TIPIFICACAO_GADO T WHERE "
                                      "R.ID_LOTE_ABATE = :L AND T.ID_TIPIFICACAO_GADO = NVL(R.ID_TIPIFICACAO_B, R.ID_TIPIFICACAO) "
                                      "AND NVL(T.GRAXARIA, 0) = 1",
                                      {{"L", lt.value(0)}})
                                 .toDouble();
            };
            for (int lado = 0; lado < 2; ++lado) {
                const double cabecas = g.rows[0].value(lado).toDouble();
                const QVariant especie = par.rows[0].value(3 + lado);
                if (cabecas > 0) junta(especie.toDouble(), "CB", cabecas - meiaCabeca(especie), 0);
            }
        }
        const db::ResultSet m = c.select(
            "SELECT I.ID_ESPECIE_GADO, NVL(SUM(C.QUANTIDADE_MORTO), 0) + NVL(SUM(C.QUANTIDADE_EMERGENCIA), 0) FROM "
            "KORVA_PEC.LOTE_ABATE_CURRAL C, KORVA_PEC.ITEM_RECEBIMENTO_GADO I WHERE I.ID_ITEM_RECEBIMENTO_GADO = "
            "C.ID_ITEM_RECEBIMENTO_GADO AND C.ID_LOTE_ABATE = :L GROUP BY I.ID_ESPECIE_GADO ORDER BY I.ID_ESPECIE_GADO",
            {{"L", lt.value(0)}});
        for (const auto& r : m.rows)
            if (r.value(1).toDouble() > 0) junta(r.value(0).toDouble(), "CB", r.value(1).toDouble(), 0);
    }
    QList<ItemCalculado> saida;
    double quantidadeTotal = 0;
    for (const auto& k : chaves) {
        ItemCalculado it;
        it.especie = k.first;
        it.unidade = k.second;
        it.quantidade = soma[k].quantidade;
        it.subtotal = r2(soma[k].valor);
        it.unitario = it.quantidade == 0 ? 0 : db::oracleTrunc(it.subtotal / it.quantidade, 10);
        quantidadeTotal += it.quantidade;
        saida << it;
    }
    // Debit occurrences spread by quantity; the first row takes what the others leave.
    if (ocorrencia != 0 && quantidadeTotal != 0) {
        double outras = 0;
        QList<double> partes;
        for (const auto& it : saida) partes << ocorrencia * r2(it.quantidade / quantidadeTotal);
        for (int i = 1; i < partes.size(); ++i) outras += partes[i];
        if (!partes.isEmpty()) partes[0] = ocorrencia - outras;
        for (int i = 0; i < saida.size(); ++i) {
            saida[i].subtotal = r2(saida[i].subtotal - partes[i]);
            saida[i].unitario = saida[i].quantidade == 0 ? 0 : db::oracleRound(saida[i].subtotal / saida[i].quantidade, 3);
        }
    } else {
        for (auto& it : saida) it.unitario = db::oracleRound(it.unitario, 6);
    }
    return saida;
}

// The per-price computation (items grouped by species and unit price).
static QList<ItemCalculado> calculaItensValorUnitario(TF_FaturamentoDetalhe& j, db::Query& q, double lote) {
    db::Connection& c = conexao();
    const double acerto = q.fieldByName("ID_ACERTO").asFloat();
    const double empresa = j.empresaAtual();
    const db::ResultSet par = c.select("SELECT NVL(UNIDADE_MEDIDA_NOTA_ENTRADA, 'CB'), NVL(AGRUPAR_ITENS_VALOR_UNITARIO, 0), "
                                       "NVL(SOMA_DEVOLUCAO_NOTA_ENTRADA, 0) FROM KORVA_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :E",
                                       {{"E", empresa}});
    if (par.rows.isEmpty()) return {};
    const QString unidade = par.rows[0].value(0).toString();
    if (par.rows[0].value(1).toInt() != 1) return {};
    QList<ItemCalculado> saida;
    if (unidade.toUpper() == "KG") {
        const db::ResultSet rs = c.select(
            "SELECT P.ID_ESPECIE_GADO_NOTA, P.VALOR_UNITARIO, ROUND(SUM(P.VALOR_UNITARIO * P.PESO_LIQUIDO), 2), "
            "SUM(P.PESO_LIQUIDO), SUM(P.QUANTIDADE) FROM KORVA_PEC.LOTE_ABATE_PRECO P LEFT JOIN KORVA_PEC.TIPIFICACAO_GADO T "
            "ON T.ID_TIPIFICACAO_GADO = P.ID_TIPIFICACAO_GADO, KORVA_PEC.ORDEM_COMPRA_GADO O, KORVA_PEC.LOTE_ABATE L "
            "WHERE L.ID_LOTE_ABATE = P.ID_LOTE_ABATE AND O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO AND NVL(P.PESO, 0) > 0 "
            "AND P.TIPO_PESO = DECODE(NVL(O.PESO_MORTO, 0), 0, 'V', 'M') AND NOT (NVL(T.GRAXARIA, 0) = 1 AND P.TIPO_PESO = 'M') "
            "AND (P.ID_LOTE_ABATE IN (SELECT AL.ID_LOTE_ABATE FROM KORVA_PEC.ACERTO_LOTE AL WHERE AL.ID_ACERTO = :A) OR "
            "P.ID_LOTE_ABATE = :L) GROUP BY P.ID_ESPECIE_GADO_NOTA, P.VALOR_UNITARIO ORDER BY 1, 2",
            {{"A", acerto}, {"L", lote}});
        for (const auto& r : rs.rows) {
            ItemCalculado it;
            it.especie = r.value(0).toDouble();
            it.unitario = r.value(1).toDouble();
            it.subtotal = r.value(2).toDouble();
            it.quantidade = r.value(3).toDouble();
            it.cabecas = r.value(4).toDouble();
            it.unidade = unidade;
            saida << it;
        }
    }
    if (par.rows[0].value(2).toInt() == 1 && q.fieldByName("ACERTO_PESSOA_JURIDICA").asInteger() != 1) {
        const db::ResultSet dv = c.select("SELECT ID_ESPECIE_GADO, VALOR_UNITARIO, ROUND(SUM(QUANTIDADE * VALOR_UNITARIO), 2), "
                                          "SUM(QUANTIDADE), COUNT(*) FROM KORVA_PEC.ACERTO_DEVOLUCAO WHERE ID_ACERTO = :A "
                                          "GROUP BY ID_ESPECIE_GADO, VALOR_UNITARIO",
                                          {{"A", acerto}});
        for (const auto& r : dv.rows) {
            ItemCalculado it;
            it.especie = r.value(0).toDouble();
            it.unitario = r.value(1).toDouble();
            it.subtotal = r.value(2).toDouble();
            it.quantidade = r.value(3).toDouble();
            it.cabecas = r.value(4).toDouble();
            it.unidade = unidade;
            saida << it;
        }
    }
    return saida;
}

static void insereItem(double nota, const ItemCalculado& it, bool comCabecas) {
    conexao().execute(
        "INSERT INTO KORVA_PEC.ITEM_ESPECIE_NOTA (ID_ITEM_ESPECIE_NOTA, SEQUENCIAL_NOTA_ENTRADA, ID_ESPECIE_GADO, QUANTIDADE, "
        "VALOR_UNITARIO, VALOR_TOTAL, CODIGO_UNIDADE_MEDIDA, QUANTIDADE_CABECAS) VALUES (KORVA_PEC.SQ_ITEM_ESPECIE_NOTA.NEXTVAL, "
        ":N, :E, :Q, :U, :T, :UN, :CAB)",
        {{"N", nota},
         {"E", it.especie},
         {"Q", it.quantidade},
         {"U", it.unitario},
         {"T", it.subtotal},
         {"UN", it.unidade},
         {"CAB", comCabecas ? QVariant(it.cabecas) : QVariant()}});
}

void TF_FaturamentoDetalhe::geraItensNotaNova(db::Query& q) {
    if (parametroNum("AGRUPAR_ITENS_VALOR_UNITARIO") != 0) {
        for (const ItemCalculado& it : calculaItensValorUnitario(*this, q, NumeroLote)) {
            try {
                insereItem(nota_entrada, it, true);
            } catch (const std::exception& e) {
                falha("Erro ao gerar o Item da Nota de Entrada: ", e);
            }
        }
        return;
    }
    const bool loteExiste =
        valor("SELECT COUNT(*) FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L", {{"L", NumeroLote}}).toInt() > 0;
    QList<ItemCalculado> itens;
    if (loteExiste)
        itens = calculaItensEspecie(*this, q, ValorCalculado, NumeroLote, ufPropriedade(q.fieldByName("ID_PROPRIEDADE_RURAL").asFloat()));
    for (const ItemCalculado& it : itens) {
        try {
            insereItem(nota_entrada, it, false);
        } catch (const std::exception& e) {
            falha("Erro ao gerar o Item da Nota de Entrada: ", e);
        }
        tributacaoFaturamento(nota_entrada);
    }
    if (itens.isEmpty())
        ui::showMessage("ATENÇÃO: Nota Gerada Sem Item, Verifique se todas as especies estão tipificada correte, podem estar "
                        "todas como graxaria!",
                        ui::MessageKind::Warning, "Atenção");
}

void TF_FaturamentoDetalhe::geraItensNotaExistente(db::Query& q) {
    if (parametroNum("AGRUPAR_ITENS_VALOR_UNITARIO") != 0) {
        conexao().execute("DELETE FROM KORVA_PEC.ITEM_ESPECIE_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", nota_entrada}});
        geraItensNotaNova(q);
        return;
    }
    const QList<ItemCalculado> itens = calculaItensEspecie(*this, q, q.fieldByName("ALIQUOTA_FUNRURAL").asFloat(), NumeroLote,
                                                           ufPropriedade(q.fieldByName("ID_PROPRIEDADE_RURAL").asFloat()));
    for (const ItemCalculado& it : itens) {
        const int existe = valor("SELECT COUNT(*) FROM KORVA_PEC.ITEM_ESPECIE_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :N AND "
                                 "ID_ESPECIE_GADO = :E",
                                 {{"N", nota_entrada}, {"E", it.especie}})
                               .toInt();
        if (existe > 0) {
            conexao().execute("UPDATE KORVA_PEC.ITEM_ESPECIE_NOTA SET QUANTIDADE = :Q, VALOR_UNITARIO = :U, VALOR_TOTAL = :T "
                              "WHERE SEQUENCIAL_NOTA_ENTRADA = :N AND ID_ESPECIE_GADO = :E AND NVL(INCENTIVO_PRECOCE, 0) = 0",
                              {{"Q", it.quantidade}, {"U", it.unitario}, {"T", it.subtotal}, {"N", nota_entrada}, {"E", it.especie}});
        } else if (nota_entrada > 0) {
            try {
                insereItem(nota_entrada, it, false);
            } catch (const std::exception& e) {
                falha("Erro ao gerar o Item da Nota de Entrada: ", e);
            }
            tributacaoFaturamento(nota_entrada);
        }
    }
}

// --- Advances, payment forms and payables -----------------------------------------------------------

void TF_FaturamentoDetalhe::lancaAdiantamentosEFormas(db::Query& q, int financeiro) {
    const double ordem = ordemAtual();
    Q_TempAdiantamentoNotaEntrada->close();
    Q_TempAdiantamentoNotaEntrada->paramByName("id_ordem_compra_gado").setAsFloat(ordem);
    Q_TempAdiantamentoNotaEntrada->open();
    for (Q_TempAdiantamentoNotaEntrada->first(); !Q_TempAdiantamentoNotaEntrada->eof(); Q_TempAdiantamentoNotaEntrada->next()) {
        if (financeiro != 1) continue;
        db::Query& t = *Q_TempAdiantamentoNotaEntrada;
        try {
            if (t.fieldByName("TITULO_PAGAR_LINHA").asInteger() == 1) {
                const QVariant titulo = t.fieldByName("SEQUENCIAL_TITULO_PAGAR").value();
                conexao().execute(
                    "INSERT INTO KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA (ID_ADIANTAMENTO_NOTA_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                    "CODIGO_EMPENHO, VALOR, SEQUENCIAL_TITULO_PAGAR, VALOR_RESSARCIMENTO) VALUES "
                    "(KORVA_PEC.SQ_ADIANTAMENTO_NOTA_ENTRADA.NEXTVAL, :N, :EMP, :V, :T, :R)",
                    {{"N", nota_entrada},
                     {"EMP", t.fieldByName("CODIGO_EMPENHO").value()},
                     {"V", t.fieldByName("VALOR").value()},
                     {"T", titulo},
                     {"R", t.fieldByName("VALOR_RESSARCIMENTO").value()}});
                conexao().execute("UPDATE KORVA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = :N WHERE SEQUENCIAL_TITULO_PAGAR = :T",
                                  {{"N", nota_entrada}, {"T", titulo}});
            } else {
                conexao().execute(
                    "INSERT INTO KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA (ID_ADIANTAMENTO_NOTA_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                    "CODIGO_EMPENHO, VALOR, ID_ADIANTAMENTO_COMPRA_GADO) VALUES (KORVA_PEC.SQ_ADIANTAMENTO_NOTA_ENTRADA.NEXTVAL, "
                    ":N, :EMP, :V, :AD)",
                    {{"N", nota_entrada},
                     {"EMP", t.fieldByName("CODIGO_EMPENHO").value()},
                     {"V", t.fieldByName("VALOR").value()},
                     {"AD", t.fieldByName("ID_ADIANTAMENTO_COMPRA_GADO").value()}});
            }
        } catch (const db::DatabaseError& e) {
            falha("Erro ao incluir Adiantamento Nota Entrada: ", e);
        }
    }
    Q_TempAdiantamentoNotaEntrada->close();
    try {
        // The staged advances are this session's own.
        conexao().execute("DELETE FROM KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA");
    } catch (const db::DatabaseError& e) {
        falha("Erro ao excluir ao Excluir o registro temporário Adiantamento Nota Entrada: ", e);
    }
    abreFormaPagamentoOC(parametro("FORMA_CALCULO_VENCIMENTO").toString());
    const double acerto = q.fieldByName("ID_ACERTO").asFloat();
    conexao().execute("DELETE FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO = :A AND NVL(NOTA_OCORRENCIA_COMPLEMENTO, 0) = 0",
                      {{"A", acerto}});
    const double saldo = ValorOcorrencia(acerto);
    const double liquido = q.fieldByName("VALOR_LIQUIDO").asFloat();
    if (liquido <= 0 || Q_FormaPagamentoOC->isEmpty() || financeiro != 1) return;
    const bool transferencia = F_FaturamentoEntrada->ordemCampo("compra_transferencia").toInt() == 1;
    for (Q_FormaPagamentoOC->first(); !Q_FormaPagamentoOC->eof(); Q_FormaPagamentoOC->next()) {
        db::Query& f = *Q_FormaPagamentoOC;
        const double pct = f.fieldByName("PORCENTAGEM").asFloat();
        QVariant especie = f.fieldByName("SEQUENCIAL_ESPECIE_TITULO").value();
        QVariant empenho;
        if (transferencia) {
            if (parametroNum("ESPECIE_TRANSFERENCIA") == 0) {
                ui::showMessage("ATENÇÃO: Informar a Espécie Transferência no cadastro de Parâmetro Compra de Gado, na aba geral ",
                                ui::MessageKind::Error);
                ui::silentAbort();
            }
            if (parametroNum("EMPENHO_TRANSFERENCIA") == 0) {
                ui::showMessage("ATENÇÃO: Informar o Empenho Transferência no cadastro de Parâmetro Compra de Gado, na aba geral ",
                                ui::MessageKind::Error);
                ui::silentAbort();
            }
            especie = parametro("ESPECIE_TRANSFERENCIA");
            empenho = parametro("EMPENHO_TRANSFERENCIA");
        } else {
            empenho = ValorConfiguracao(f.fieldByName("FORMA_PAGAMENTO").asString() == "VI" ? "EMPENHO_A_VISTA" : "EMPENHO_A_PRAZO");
        }
        const double chave = ProximoSequencial("KORVA_PEC.SQ_ACERTO_FORMA_PAGAMENTO");
        try {
            conexao().execute(
                "INSERT INTO KORVA_PEC.ACERTO_FORMA_PAGAMENTO (ID_ACERTO_FORMA_PAGAMENTO, ID_ACERTO, CODIGO_FORMA_PAGAMENTO, "
                "SEQUENCIAL_ESPECIE_TITULO, DATA, PERCENTAGEM, VALOR, VALOR_OCORRENCIA, VALOR_ADIANTAMENTO, CODIGO_EMPENHO, "
                "SITUACAO_PAGAMENTO, SEQUENCIAL_NOTA_ENTRADA) VALUES (:K, :A, :F, :E, TO_DATE(:D, 'DD/MM/YYYY'), :P, :V, :VO, "
                ":VA, :EMP, 'C', :N)",
                {{"K", chave},
                 {"A", acerto},
                 {"F", f.fieldByName("CODIGO_FORMA_PAGAMENTO").value()},
                 {"E", especie},
                 {"D", f.fieldByName("Data_Vencimento").asString()},
                 {"P", pct},
                 {"V", pct * liquido / 100},
                 {"VO", pct * saldo / 100},
                 {"VA", pct * q.fieldByName("VALOR_ADIANTAMENTO").asFloat() / 100},
                 {"EMP", empenho},
                 {"N", nota_entrada}});
        } catch (const db::DatabaseError& e) {
            falha("Erro ao Incluir A forma de pagamento do acerto: ", e);
        }
        acerto_forma_pagamento = chave;
    }
}

void TF_FaturamentoDetalhe::corrigeTitulos(db::Query& q, int financeiro) {
    if (detalhe_) detalhe_->ReabreFormasPagamento();
    const double acerto = q.fieldByName("ID_ACERTO").asFloat();
    const double liquido =
        valor("SELECT NVL(VALOR_LIQUIDO, 0) FROM KORVA_PEC.ACERTO WHERE ID_ACERTO = :A", {{"A", acerto}}).toDouble();
    const double saldo = ValorOcorrencia(acerto);
    Q_AcertoTitulos->close();
    Q_AcertoTitulos->paramByName("ID_ACERTO").setAsFloat(acerto);
    Q_AcertoTitulos->open();
    for (Q_AcertoTitulos->first(); !Q_AcertoTitulos->eof(); Q_AcertoTitulos->next()) {
        const double diferenca = r2(liquido - Q_AcertoTitulos->fieldByName("VALOR").asFloat() + saldo);
        if (diferenca != 0 && financeiro == 1)
            conexao().execute("UPDATE KORVA_PEC.ACERTO_FORMA_PAGAMENTO SET VALOR = VALOR + :D WHERE ID_ACERTO = :A AND "
                              "SEQUENCIAL_TITULO_PAGAR = :T",
                              {{"D", diferenca}, {"A", acerto}, {"T", Q_AcertoTitulos->fieldByName("SEQUENCIAL_TITULO_PAGAR").value()}});
    }
    Q_AcertoTitulos->close();
    if (detalhe_) detalhe_->ReabreFormasPagamento();
}

void TF_FaturamentoDetalhe::lancaIcmsOrigem(db::Query& q) {
    regime_especial = valor("SELECT NVL(REGIME_ESPECIAL, 0) FROM KORVA_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = :C",
                            {{"C", q.fieldByName("CODIGO_ENTIDADE").value()}})
                          .toInt() == 1;
    if (nota_entrada <= 0) return;
    const double acerto = q.fieldByName("ID_ACERTO").asFloat();
    const double ordem = ordemAtual();
    const double propriedade = q.fieldByName("ID_PROPRIEDADE_RURAL").asFloat();
    const double acertoFiltro = parametroNum("GERA_ICMS_NFP") == 1 ? acerto : 0;
    const QString uf = ufPropriedade(propriedade);
    // The producer-note numbers listed on the settlement, each bound as a value.
    QStringList numeros;
    for (const QString& n : q.fieldByName("NOTA_FISCAL_PRODUTOR").asString().split(',', Qt::SkipEmptyParts))
        if (!n.trimmed().isEmpty()) numeros << n.trimmed();
    auto filtroNumeros = [&](db::Params& p) {
        if (numeros.isEmpty()) return QString();
        QStringList marcas;
        for (int i = 0; i < numeros.size(); ++i) {
            marcas << QString(":NUM%1").arg(i);
            p.add(QString("NUM%1").arg(i), numeros[i]);
        }
        return " AND N.NUMERO_NOTA_FISCAL_PRODUTOR IN (" + marcas.join(", ") + ")";
    };
    double total = 0;
    // Each species of the note once, however many items it has.
    const db::ResultSet especies = conexao().select(
        "SELECT DISTINCT ID_ESPECIE_GADO FROM KORVA_PEC.ITEM_ESPECIE_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", nota_entrada}});
    for (const auto& e : especies.rows) {
        db::Params p;
        p.add("O", ordem);
        p.add("P", propriedade);
        p.add("A", acertoFiltro);
        p.add("E", e.value(0));
        p.add("UF", uf);
        // Producer-note items of the species priced on the property's state's purchase schedule.
        const QString sql = "SELECT NVL(SUM(I.VALOR_ICMS), 0) FROM KORVA_PEC.NOTA_FISCAL_PRODUTOR N, "
                            "KORVA_PEC.ITEM_NOTA_FISCAL_PRODUTOR I, KORVA_PEC.PAUTA_COMPRA_GADO PG, KORVA_MAT.ESTADO ES "
                            "WHERE I.ID_NOTA_FISCAL_PRODUTOR = N.ID_NOTA_FISCAL_PRODUTOR AND PG.ID_ESPECIE_GADO = "
                            "I.ID_ESPECIE_GADO AND PG.UF = ES.UF AND ES.UF = :UF "
                            "AND N.ID_ORDEM_COMPRA_GADO = :O AND N.ID_PROPRIEDADE_RURAL = :P AND I.ID_ESPECIE_GADO = :E "
                            "AND (:A = 0 OR N.ID_ACERTO = :A)" +
                            filtroNumeros(p);
        const db::ResultSet rs = conexao().select(sql, &p);
        if (!rs.rows.isEmpty()) total += rs.rows[0].value(0).toDouble();
    }
    {
        db::Params p;
        p.add("O", ordem);
        p.add("P", propriedade);
        p.add("A", acerto);
        const QString sql = "SELECT NVL(SUM(N.VALOR_ICMS_FRETE_REC_ORIGEM), 0) FROM KORVA_PEC.NOTA_FISCAL_PRODUTOR N WHERE "
                            "N.ID_ORDEM_COMPRA_GADO = :O AND N.ID_PROPRIEDADE_RURAL = :P AND N.ID_ACERTO = :A" +
                            filtroNumeros(p);
        const db::ResultSet rs = conexao().select(sql, &p);
        if (!rs.rows.isEmpty()) total += rs.rows[0].value(0).toDouble();
    }
    conexao().execute("BEGIN KORVA.PKG_RPL.ENABLE_REPLICATION_MODE; END;", {});
    try {
        conexao().execute("UPDATE KORVA_MAT.NOTA_ENTRADA SET ICMS_REC_ORIGEM = :T WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                          {{"T", r2(total)}, {"N", nota_entrada}});
    } catch (...) {
        conexao().execute("BEGIN KORVA.PKG_RPL.DISABLE_REPLICATION_MODE; END;", {});
        throw;
    }
    conexao().execute("BEGIN KORVA.PKG_RPL.DISABLE_REPLICATION_MODE; END;", {});
}
