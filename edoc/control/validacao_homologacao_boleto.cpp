/*
 * Checks whether the settings that shape a bank slip still match those under which its account and
 * collection kind were homologated. ValidarHomologacaoBoleto drives it: it clears the pair's old
 * divergences, loads the homologation record, joins the current settings into one "|" separated
 * key, and then either stores that key or compares it with the stored one. The helpers share
 * HomologacaoAtual instead of passing the record around, so it must be filled before they are
 * called. The key's parts and their labels are matched by position alone.
 */
#include "edoc/control/validacao_homologacao_boleto.h"

#include "edoc/control/edoc_impressao_boleto.h"
#include "framework/form5.h"
#include "framework/korva.h"
#include "platform/db/query.h"
#include "platform/ui/prompter.h"

// The record under check, one for the whole program. ExcluirDivergenciasHomologacao,
// InserirDivergenciaHomologacao and GravarChaveHomologacao take their account, kind, title or
// record id from it, so calling them while it is empty addresses no real record. Two checks must
// not overlap.
THomologacaoBoleto HomologacaoAtual;

namespace {

const QString kAdvertencia = QStringLiteral(".:: Advertência ::.");

// Empties the current homologation on every way out of a check.
struct LimpaAoSair {
    // Runs on early returns and on exceptions alike, so one slip's title or record id cannot leak
    // into the next check.
    ~LimpaAoSair() { LimparHomologacaoBoleto(); }
};

// A null column becomes an empty string, so null and empty compare as equal and the column still
// takes up its place in the key.
QString texto(db::Query& q, const char* coluna) {
    db::Field& f = q.fieldByName(QString::fromLatin1(coluna));
    return f.isNull() ? QString() : f.asString();
}

}  // namespace

// The 58 labels stand in the same order as the parts MontarChaveHomologacao joins; a label added,
// dropped or moved on one side only would file every later divergence under the wrong name. The
// list is built on the first call and the reference stays valid afterwards.
const QStringList& RotulosChaveHomologacao() {
    static const QStringList rotulos = {QStringLiteral("Número Documento"),
                                        QStringLiteral("Impressão Vencimento"),
                                        QStringLiteral("Complemento Cedente"),
                                        QStringLiteral("Valor Mínimo Boleto"),
                                        QStringLiteral("Não Imprimir/Enviar Boleto no Faturamento"),
                                        QStringLiteral("Taxa Adicional"),
                                        QStringLiteral("Mora Diária"),
                                        QStringLiteral("Local Pagamento"),
                                        QStringLiteral("Carteira"),
                                        QStringLiteral("Carteira Boleto"),
                                        QStringLiteral("Espécie Boleto"),
                                        QStringLiteral("Nome Cedente"),
                                        QStringLiteral("Imprime Endereço Cedente"),
                                        QStringLiteral("Endereço Cedente"),
                                        QStringLiteral("Imprime Sacador Avalista"),
                                        QStringLiteral("Uso Banco"),
                                        QStringLiteral("Imprime Dígito Verificador"),
                                        QStringLiteral("Seguir Regra Padrão para o Nosso Número"),
                                        QStringLiteral("Aceite"),
                                        QStringLiteral("Código Cedente Formatado"),
                                        QStringLiteral("Código Cedente"),
                                        QStringLiteral("Dígito Cedente"),
                                        QStringLiteral("Código Empresa Banco"),
                                        QStringLiteral("Identificação Empresa"),
                                        QStringLiteral("Sequencial Conta Corrente Default"),
                                        QStringLiteral("Conta Corrente Default"),
                                        QStringLiteral("Dígito Conta Corrente Default"),
                                        QStringLiteral("Tipo Conta"),
                                        QStringLiteral("Multa"),
                                        QStringLiteral("Tipo Identificador Boleto"),
                                        QStringLiteral("Cobrança Registrada"),
                                        QStringLiteral("Tipo Cobrança"),
                                        QStringLiteral("CIP"),
                                        QStringLiteral("Responsabilidade Boleto"),
                                        QStringLiteral("Dias Protesto"),
                                        QStringLiteral("Convênio Pagamento"),
                                        QStringLiteral("Imprime Linha Digitável no Recibo do Pagador"),
                                        QStringLiteral("Operação DAYCOVAL"),
                                        QStringLiteral("Código Cedente DAYCOVAL"),
                                        QStringLiteral("Dígito Cedente DAYCOVAL"),
                                        QStringLiteral("Nome Beneficiário"),
                                        QStringLiteral("Imprime Comprovante Entrega"),
                                        QStringLiteral("Observação"),
                                        QStringLiteral("Posto Agência"),
                                        QStringLiteral("Conta Correspondente"),
                                        QStringLiteral("Banco Correspondente"),
                                        QStringLiteral("Agencia Default"),
                                        QStringLiteral("Dígito Agência Default"),
                                        QStringLiteral("Agência Correspondente"),
                                        QStringLiteral("Dígito Agência Correspondente"),
                                        QStringLiteral("Conta Correspondente"),
                                        QStringLiteral("Dígito Conta Correspondente"),
                                        QStringLiteral("Desconto Abatimento Boleto"),
                                        QStringLiteral("Início Faixa"),
                                        QStringLiteral("Fim Faixa"),
                                        QStringLiteral("Prefixo/Código Convenio"),
                                        QStringLiteral("Quantidade para Aviso"),
                                        QStringLiteral("Exibir Aviso de Término da Faixa")};
    return rotulos;
}

// Builds 58 parts: 41 slip columns, one financial parameter at 42, four values at 43 to 46, the
// branch data at 47 to 52, one sales parameter at 53 and five range columns at 54 to 58. Parts are
// joined without escaping, so a "|" inside a value would shift everything after it. Adding a
// column changes the count, and every key stored earlier then differs from the new one in size.
QString MontarChaveHomologacao(db::Query& boleto, db::Query& financeiro, db::Query& vendas,
                               const QString& dadosAgencia, const QString& postoAgencia,
                               const QString& observacao) {
    QStringList v;
    // The column order is part of the stored format: reordering these names would make unchanged
    // settings look altered against keys already saved.
    for (const char* c : {"NUMERO_DOCUMENTO_BOLETO",
                          "IMPRESSAO_VENCIMENTO_FAT",
                          "COMPLEMENTO_CEDENTE",
                          "VALOR_MINIMO_BOLETO",
                          "NAO_EMITE_BOLETO_FATURAMENTO",
                          "TAXA_ADICIONAL",
                          "PERCENTUAL_MORA_DIARIA",
                          "LOCAL_PAGAMENTO",
                          "CARTEIRA",
                          "CARTEIRA_IMPRESSAO",
                          "ESPECIE_BOLETO",
                          "NOME_CEDENTE",
                          "IMPRIME_ENDERECO_CEDENTE",
                          "ENDERECO_CEDENTE",
                          "IMPRIME_SACADOR_AVALISTA",
                          "USO_BANCO_COBRANCA",
                          "IMPRIME_DIGITO_VERIFICADOR",
                          "NOSSO_NUMERO_REGRA_PADRAO",
                          "ACEITE_COBRANCA",
                          "CODIGO_CEDENTE_FORMATADO",
                          "CODIGO_CEDENTE",
                          "DIGITO_CEDENTE",
                          "CODIGO_EMPRESA_BANCO",
                          "IDENTIFICACAO_EMPRESA_COBRANCA",
                          "SEQ_CONTA_CORRENTE_DEFAULT",
                          "CONTA_CORRENTE_DEFAULT",
                          "DIGITO_CONTA_CORRENTE_DEFAULT",
                          "TIPO_CONTA",
                          "MULTA",
                          "TIPO_IDENTIFICADOR_BOLETO",
                          "COBRANCA_REGISTRADA",
                          "TIPO_COBRANCA_CARTEIRA",
                          "CIP",
                          "BOLETO_RESPONSABILIDADE",
                          "DIAS_PROTESTO",
                          "CODIGO_CONVENIO_PAGAMENTO",
                          "LINHA_DIGITAVEL_RECIB_PAGADOR",
                          "OPERACAO_DAYCOVAL",
                          "CODIGO_CEDENTE_DAYCOVAL",
                          "DIGITO_CEDENTE_DAYCOVAL",
                          "NOME_BENEFICIARIO"})
        v << texto(boleto, c);
    // With no parameter row an empty part is still added, to keep position 42 occupied and the
    // later parts in place.
    v << (financeiro.isEmpty() ? QString() : texto(financeiro, "IMPRIME_COMPROVANTE_ENTREGA"));
    // Positions 43 to 46, in the order of the labels from "Observação" to "Banco Correspondente".
    v << observacao << postoAgencia << texto(boleto, "SEQ_CONTA_CORRESPONDENTE")
      << texto(boleto, "BANCO_CORRESPONDENTE");
    v << dadosAgencia;  // six values joined by "|": positions 47 to 52
    // Position 53, kept even when the parameter query has no rows.
    v << (vendas.isEmpty() ? QString() : texto(vendas, "DESCONTO_ABATIMENTO_BOLETO"));
    for (const char* c :
         {"NOSSO_NUMERO_INI", "NOSSO_NUMERO_FIM", "PREFIXO_BOLETO", "QUANTIDADE_RESTA_MSG", "FLAG_MENSAGEM"})
        v << texto(boleto, c);
    return v.join(QLatin1Char('|'));
}

void LimparHomologacaoBoleto() { HomologacaoAtual = THomologacaoBoleto{}; }

// Returns the record for the pair but also empties HomologacaoAtual, so the caller has to assign
// the result itself and set again whatever it had put there. The title number is not read from the
// table and must be filled in afterwards.
THomologacaoBoleto CarregarHomologacaoBoleto(double conta, double especie) {
    LimparHomologacaoBoleto();
    db::Query q;
    q.setSql(QStringLiteral(
        "SELECT id_homologacao_boleto, homologado, chave_boleto, data_chave_boleto, usuario_chave_boleto,\n"
        "       versao_chave_boleto, id_especie_cobranca, sequencial_conta_corrente\n"
        "  FROM korva_fin.homologacao_boleto\n"
        " WHERE id_especie_cobranca = :especie AND sequencial_conta_corrente = :conta"));
    q.paramByName(QStringLiteral("especie")).setAsFloat(especie);
    q.paramByName(QStringLiteral("conta")).setAsFloat(conta);
    q.open();
    THomologacaoBoleto h;
    // The default record means none was found; ValidarHomologacaoBoleto recognises it by its id of
    // 0.
    if (q.isEmpty()) return h;
    h.Id_homologacao_boleto = q.fieldByName(QStringLiteral("ID_HOMOLOGACAO_BOLETO")).asFloat();
    // Read as text so that a null stays empty and can be told from "0", a difference
    // GravarChaveHomologacao relies on.
    h.Homologado = texto(q, "HOMOLOGADO");
    h.Chave_boleto = texto(q, "CHAVE_BOLETO");
    h.Data_chave_boleto = texto(q, "DATA_CHAVE_BOLETO");
    h.Usuario_chave_boleto = texto(q, "USUARIO_CHAVE_BOLETO");
    h.Versao_chave_boleto = texto(q, "VERSAO_CHAVE_BOLETO");
    h.Id_especie_cobranca = q.fieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).asFloat();
    h.sequencial_conta_corrente = q.fieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).asFloat();
    return h;
}

// Deletes by the account and kind held in HomologacaoAtual, so both must be set first.
void ExcluirDivergenciasHomologacao() {
    db::Query d;
    d.setSql(
        QStringLiteral("DELETE FROM korva_fin.divergencia_homologacao_boleto\n"
                       " WHERE sequencial_conta_corrente = :conta AND id_especie_cobranca = :especie"));
    d.paramByName(QStringLiteral("conta")).setAsFloat(HomologacaoAtual.sequencial_conta_corrente);
    d.paramByName(QStringLiteral("especie")).setAsFloat(HomologacaoAtual.Id_especie_cobranca);
    d.execSQL();
}

// A negative account asks about divergences of any pair, and `especie` is then ignored; with 0 or
// more both values must match.
bool ExisteDivergenciaHomologacao(double conta, double especie) {
    db::Query q;
    if (conta < 0) {
        q.setSql(QStringLiteral("SELECT COUNT(*) N FROM korva_fin.divergencia_homologacao_boleto"));
    } else {
        q.setSql(
            QStringLiteral("SELECT COUNT(*) N FROM korva_fin.divergencia_homologacao_boleto\n"
                           " WHERE sequencial_conta_corrente = :conta AND id_especie_cobranca = :especie"));
        q.paramByName(QStringLiteral("conta")).setAsFloat(conta);
        q.paramByName(QStringLiteral("especie")).setAsFloat(especie);
    }
    q.open();
    // COUNT(*) returns one row even when nothing matches, so the field can be read without testing
    // for an empty result.
    return q.fieldByName(QStringLiteral("N")).asInteger() > 0;
}

// Writes one divergence row for the current account, kind and title; the values are stored as the
// plain text of the key parts, not the ciphered key.
void InserirDivergenciaHomologacao(const QString& rotulo, const QString& antigo, const QString& novo) {
    db::Query i;
    i.setSql(
        QStringLiteral("INSERT INTO korva_fin.divergencia_homologacao_boleto (sequencial_conta_corrente, "
                       "id_especie_cobranca,\n"
                       "       sequencial_titulo_receber, campo_alterado, valor_antigo, valor_novo)\n"
                       "VALUES (:conta, :especie, :titulo, :campo, :antigo, :novo)"));
    i.paramByName(QStringLiteral("conta")).setAsFloat(HomologacaoAtual.sequencial_conta_corrente);
    i.paramByName(QStringLiteral("especie")).setAsFloat(HomologacaoAtual.Id_especie_cobranca);
    i.paramByName(QStringLiteral("titulo")).setAsFloat(HomologacaoAtual.Sequencial_titulo_receber);
    i.paramByName(QStringLiteral("campo")).setAsString(rotulo);
    i.paramByName(QStringLiteral("antigo")).setAsString(antigo);
    i.paramByName(QStringLiteral("novo")).setAsString(novo);
    i.execSQL();
}

void RegistrarDivergenciasChave(const QStringList& antigos, const QStringList& novos) {
    // With different sizes the positions no longer line up, so one row about the count replaces
    // the comparison part by part. Each number recorded is the list's size less one: 57 old and 58
    // new parts are stored as 56 and 57.
    if (antigos.size() != novos.size()) {
        InserirDivergenciaHomologacao(
            QStringLiteral("ALTERAÇÃO NA QUANTIDADE DE REGISTRO QUE COMPÕEM A CHAVE"),
            QString::number(antigos.size() - 1), QString::number(novos.size() - 1));
        ui::prompter().message(
            ui::MessageKind::Warning, QStringLiteral(".:: Erro ::."),
            QStringLiteral("Houve Alteração na quantidade de registro que compõem a chave de homologação!"));
        return;
    }
    const QStringList& rotulos = RotulosChaveHomologacao();
    // Index 28 is the label "Multa": an old "2" against a new "3" there gives one row with that
    // label and both values, while equal parts give none. The second bound keeps the label lookup
    // in range; parts beyond the labels are not compared.
    for (int i = 0; i < novos.size() && i < rotulos.size(); ++i)
        if (antigos[i] != novos[i]) InserirDivergenciaHomologacao(rotulos[i], antigos[i], novos[i]);
}

// Saves the key on the current record and adds a history row. It runs on each check of an account
// not yet homologated, so the stored key follows the latest settings until approval.
void GravarChaveHomologacao(const QString& chaveCifrada) {
    // Read once, so the record and its history row carry the same moment.
    const QDateTime agora = DataHoraServidor();
    bool ok = false;
    int versao = HomologacaoAtual.Versao_chave_boleto.toInt(&ok);
    // ValidarHomologacaoBoleto has already turned an empty version into "1"; this covers text that
    // is not a number.
    if (!ok) versao = 1;
    db::Query u;
    // The flag is set to 0 only when it was empty; a record already holding 0 keeps it without
    // being assigned again.
    u.setSql(QStringLiteral(
                 "UPDATE korva_fin.homologacao_boleto SET chave_boleto = :chave, data_chave_boleto = :data,\n"
                 "       usuario_chave_boleto = :usuario, versao_chave_boleto = :versao%1\n"
                 " WHERE id_homologacao_boleto = :id")
                 .arg(HomologacaoAtual.Homologado.toString().isEmpty() ? QStringLiteral(", homologado = 0")
                                                                       : QString()));
    u.paramByName(QStringLiteral("chave")).setAsString(chaveCifrada);
    u.paramByName(QStringLiteral("data")).setAsDateTime(agora);
    u.paramByName(QStringLiteral("usuario")).setAsString(UsuarioBanco());
    u.paramByName(QStringLiteral("versao")).setAsInteger(versao);
    u.paramByName(QStringLiteral("id")).setAsFloat(HomologacaoAtual.Id_homologacao_boleto);
    u.execSQL();
    // The history row notes the account, kind, title, user and time, but not the key itself.
    db::Query h;
    h.setSql(QStringLiteral(
        "INSERT INTO korva_fin.historico_homologacao (id_historico_homologacao, sequencial_conta_corrente,\n"
        "       id_especie_cobranca, tipo, sequencial_titulo_receber, usuario, data)\n"
        "VALUES (korva_fin.sq_historico_homologacao.NEXTVAL, :conta, :especie, 'B', :titulo, :usuario, "
        ":data)"));
    h.paramByName(QStringLiteral("conta")).setAsFloat(HomologacaoAtual.sequencial_conta_corrente);
    h.paramByName(QStringLiteral("especie")).setAsFloat(HomologacaoAtual.Id_especie_cobranca);
    h.paramByName(QStringLiteral("titulo")).setAsFloat(HomologacaoAtual.Sequencial_titulo_receber);
    h.paramByName(QStringLiteral("usuario")).setAsString(UsuarioBanco());
    h.paramByName(QStringLiteral("data")).setAsDateTime(agora);
    h.execSQL();
}

// Expects the key in plain text, as MontarChaveHomologacao returns it, and deciphers only the
// stored one.
void CompararChaveHomologacao(const QString& chave) {
    // A record without a key is compared as empty text, without calling the cipher.
    const QString armazenada =
        HomologacaoAtual.Chave_boleto.isEmpty()
            ? QString()
            : CifraTexto(QStringLiteral("D"), HomologacaoAtual.Chave_boleto, QString());
    // Both keys are split by the same call, so empty parts are treated alike on each side.
    const QStringList antigos = SeparaTexto(armazenada, QStringLiteral("|"));
    const QStringList novos = SeparaTexto(chave, QStringLiteral("|"));
    // The labels describe the version 1 layout, so a key of any other version is left uncompared.
    if (HomologacaoAtual.Versao_chave_boleto == QLatin1String("1"))
        RegistrarDivergenciasChave(antigos, novos);
}

// Works on the row where the window's query stands and does not move it. Divergences are written
// and warnings shown, but the function returns no verdict; a caller can ask
// ExisteDivergenciaHomologacao afterwards.
void ValidarHomologacaoBoleto(TF_eDocImpressaoBoleto& janela) {
    // Declared before any work so that its destructor covers every exit below.
    LimpaAoSair limpa;
    db::Query& q = janela.Q_Impressao_Boleto_Laser;
    LimparHomologacaoBoleto();
    if (q.isEmpty()) return;
    // The corresponding account takes precedence: with default 10 and corresponding 25 the check
    // is for 25, and with a null corresponding account for 10.
    const double conta = q.fieldByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE")).isNull()
                             ? q.fieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT")).asFloat()
                             : q.fieldByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE")).asFloat();
    const double especie = q.fieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).asFloat();
    // Only this pair's divergences are replaced: another account's check keeps its own.
    HomologacaoAtual.sequencial_conta_corrente = conta;
    // Both fields must be set before the delete, which reads them; the load that follows replaces
    // the whole record.
    HomologacaoAtual.Id_especie_cobranca = especie;
    ExcluirDivergenciasHomologacao();
    HomologacaoAtual = CarregarHomologacaoBoleto(conta, especie);
    // A pair without a record ends here with no warning, its old divergences already deleted.
    if (HomologacaoAtual.Id_homologacao_boleto == 0) return;
    // Set only after the load, which would otherwise have wiped it; the divergence and history
    // rows both need it.
    HomologacaoAtual.Sequencial_titulo_receber =
        q.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).asFloat();
    // An empty or "0" version is treated as version 1, the only layout built below.
    if (HomologacaoAtual.Versao_chave_boleto.isEmpty() ||
        HomologacaoAtual.Versao_chave_boleto == QLatin1String("0"))
        HomologacaoAtual.Versao_chave_boleto = QStringLiteral("1");
    // Stays empty for any version other than "1".
    QString chave;
    if (HomologacaoAtual.Versao_chave_boleto == QLatin1String("1"))
        chave = MontarChaveHomologacao(q, janela.Q_ParametrosFinanceiro, janela.Q_Parametros,
                                       janela.V_DadosAgenciaBoleto, janela.V_PostoAgencia,
                                       janela.V_ObservacaoBoleto);
    // Ciphered with "E" here and read back with "D" in CompararChaveHomologacao; the two calls
    // must stay a matching pair or stored keys can no longer be compared.
    const QString cifrada = chave.isEmpty() ? QString() : CifraTexto(QStringLiteral("E"), chave, QString());
    const QString homologado = HomologacaoAtual.Homologado.toString();
    // While the flag is "0" or empty the key is overwritten and the user warned. With any other
    // value, such as "1", the stored key is left untouched and serves as the reference for the
    // comparison.
    if (homologado == QLatin1String("0") || homologado.isEmpty()) {
        GravarChaveHomologacao(cifrada);
        ui::prompter().message(ui::MessageKind::Warning, kAdvertencia,
                               QStringLiteral("ATENÇÃO! Conta Corrente em Homologação!"));
    } else {
        CompararChaveHomologacao(chave);
    }
}
