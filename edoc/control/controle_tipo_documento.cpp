#include "edoc/control/controle_tipo_documento.h"

#include <QDir>

#include "edoc/control/componente_fiscal.h"
#include "edoc/manager/e_doc.h"
#include "edoc/native/e_doc_nativo.h"
#include "framework/library.h"
#include "platform/db/query.h"
#include "platform/net/url_encode.h"

namespace {

TParametrosEdoc& parametros() {
    static TParametrosEdoc p;
    return p;
}

const char* kSqlParametrosEdoc =
    "SELECT P.MENSAGEIRO, KORVA.SO_NUMERO(E.CGC) CNPJ, E.UF, P.CAMINHO_CERTIFICADO, P.SENHA_CERTIFICADO,\n"
    "       P.ARQUIVO_LOGO, P.ARQUIVO_SERVIDORES_HOM, P.ARQUIVO_SERVIDORES_PROD, P.DIRETORIO_ESQUEMAS,\n"
    "       P.DIRETORIO_TEMPLATES, P.DIRETORIO_LOG, P.DIRETORIO_XML_DEST, P.TIPO_CERTIFICADO,\n"
    "       P.IDENTIFICACAO_AMBIENTE_NFE, ES.FUSO_HORARIO\n"
    "  FROM KORVA_NFE.PARAMETROS P\n"
    "  JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
    "  LEFT JOIN KORVA_MAT.ESTADO ES ON ES.UF = E.UF\n"
    " WHERE P.CODIGO_EMPRESA = :P_CODIGO_EMPRESA";

}  // namespace

const TParametrosEdoc& ParametrosEdoc() { return parametros(); }
void LimparParametrosEdoc() { parametros() = TParametrosEdoc(); }

void carregarParametrosEdoc(double empresa) {
    db::Query q;
    q.setSql(kSqlParametrosEdoc);
    q.paramByName("P_CODIGO_EMPRESA").setAsFloat(empresa);
    q.open();
    TParametrosEdoc& p = parametros();
    auto campo = [&](const char* nome) { return q.isEmpty() ? QString() : q.fieldByName(nome).asString(); };
    p.MENSAGEIRO = campo("MENSAGEIRO");
    p.CNPJ = campo("CNPJ");
    p.UF = campo("UF");
    p.CaminhoCertificado = campo("CAMINHO_CERTIFICADO");
    p.SenhaCertificado = campo("SENHA_CERTIFICADO");
    p.arquivo_logo = campo("ARQUIVO_LOGO");
}

QString buscarMensageiro(int empresa) {
    db::Query q;
    q.setSql(kSqlParametrosEdoc);
    q.paramByName("P_CODIGO_EMPRESA").setAsFloat(empresa);
    q.open();
    return q.isEmpty() ? QString() : q.fieldByName("MENSAGEIRO").asString();
}

QString buscarFusoHorario(const QString& uf) {
    db::Query q;
    q.setSql("select fuso_horario from korva_mat.estado where uf = :pUF");
    q.paramByName("pUF").setAsString(uf);
    q.open();
    return q.isEmpty() ? QString() : q.fieldByName("fuso_horario").asString();
}

void criarTelaEdoc(int transportadora, IImplementsEdoc*& console, double empresa) {
    carregarParametrosEdoc(empresa);
    if (parametros().MENSAGEIRO == "M") {
        auto* tela = new TF_eDoc(nullptr);
        korva::module::adotaJanela(tela);
        F_eDoc = tela;
        console = tela;
        return;
    }
    auto* tela = new TF_eDoc_Nativo(nullptr);
    korva::module::adotaJanela(tela);
    F_eDoc_Nativo = tela;
    configurarComponenteNFe(*tela->spdNFe);
    configurarComponenteCTe(*tela->spdCTe, transportadora);
    configurarComponenteMDFe(*tela->spdMDFe, transportadora);
    console = tela;
}

QString codificarURL(const QString& texto) { return net::percentEncode(texto); }

QString diretorioTemporario() {
    const QString t = QDir::tempPath();
    return t.isEmpty() ? QString() : QDir::toNativeSeparators(t);
}

QString textoVencimentoCertificado(int dias, int diasAviso) {
    if (dias > 0 && dias < diasAviso) return "Faltam " + QString::number(dias) + " Dia(s) para vencer o Certificado Digital!";
    if (dias == 0) return "O Certificado Digital Vence Hoje!";
    if (dias < 0) return "O Certificado Digital expirou!";
    return {};
}
