<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>Dialogs</name>
    <message>
        <source>Aviso</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmación</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Erro desconhecido</source>
        <translation>Error desconocido</translation>
    </message>
</context>
<context>
    <name>LookupColumns</name>
    <message>
        <source>Código Empresa</source>
        <translation>Código de Empresa</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Razón Social</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Linha</source>
        <translation>Línea</translation>
    </message>
    <message>
        <source>Câmara</source>
        <translation>Cámara</translation>
    </message>
    <message>
        <source>Número Câmara</source>
        <translation>Número de Cámara</translation>
    </message>
    <message>
        <source>Id</source>
        <translation>Id</translation>
    </message>
    <message>
        <source>Ordem venda</source>
        <translation>Orden de venta</translation>
    </message>
    <message>
        <source>Número ref.</source>
        <translation>Ref. del cliente</translation>
    </message>
    <message>
        <source>Código Produto</source>
        <translation>Código de Producto</translation>
    </message>
    <message>
        <source>Número Lote</source>
        <translation>Número de Lote</translation>
    </message>
    <message>
        <source>Data Abate</source>
        <translation>Fecha de Faena</translation>
    </message>
    <message>
        <source>Sequência</source>
        <translation>Secuencia</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Tipo</translation>
    </message>
</context>
<context>
    <name>MostraFormulario</name>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>La fecha y hora del servidor es muy diferente de la de esta computadora.</translation>
    </message>
</context>
<context>
    <name>OrdenaPorTitulo</name>
    <message>
        <source>Erro no filtro!</source>
        <translation>¡Error en el filtro!</translation>
    </message>
</context>
<context>
    <name>PageRenderer</name>
    <message>
        <source>Não foi possível iniciar a impressora.</source>
        <translation>No fue posible iniciar la impresora.</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo &quot;%1&quot;.</source>
        <translation>No fue posible guardar el archivo &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>PrintSpool</name>
    <message>
        <source>A impressora &quot;%1&quot; não está disponível.</source>
        <translation>La impresora &quot;%1&quot; no está disponible.</translation>
    </message>
    <message>
        <source>A impressora &quot;%1&quot; recusou a impressão.</source>
        <translation>La impresora &quot;%1&quot; rechazó la impresión.</translation>
    </message>
    <message>
        <source>Nenhuma impressora está instalada.</source>
        <translation>No hay ninguna impresora instalada.</translation>
    </message>
    <message>
        <source>Não foi possível preparar a impressão.</source>
        <translation>No fue posible preparar la impresión.</translation>
    </message>
</context>
<context>
    <name>StockLayouts</name>
    <message>
        <source>Página %1 de %2</source>
        <translation>Página %1 de %2</translation>
    </message>
    <message>
        <source>Estoque Físico por Câmara e Endereço (Analítico)</source>
        <translation>Existencia Física por Cámara y Ubicación (Detallado)</translation>
    </message>
    <message>
        <source>Estoque Físico por Câmara e Endereço (Sintético)</source>
        <translation>Existencia Física por Cámara y Ubicación (Resumido)</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Empresa:</translation>
    </message>
    <message>
        <source>&lt;Todas&gt;</source>
        <translation>&lt;Todas&gt;</translation>
    </message>
    <message>
        <source>&lt;Todos&gt;</source>
        <translation>&lt;Todos&gt;</translation>
    </message>
    <message>
        <source>Estoque em:</source>
        <translation>Existencia al:</translation>
    </message>
    <message>
        <source>Linha:</source>
        <translation>Línea:</translation>
    </message>
    <message>
        <source>Câmara:</source>
        <translation>Cámara:</translation>
    </message>
    <message>
        <source>Contrato:</source>
        <translation>Contrato:</translation>
    </message>
    <message>
        <source>Tipo Conservação:</source>
        <translation>Conservación:</translation>
    </message>
    <message>
        <source>Produto:</source>
        <translation>Producto:</translation>
    </message>
    <message>
        <source>Mix de Produto:</source>
        <translation>Mix de Productos:</translation>
    </message>
    <message>
        <source>Data Base:</source>
        <translation>Fecha Base:</translation>
    </message>
    <message>
        <source>Almoxarifado:</source>
        <translation>Almacén:</translation>
    </message>
    <message>
        <source>SIF:</source>
        <translation>SIF:</translation>
    </message>
    <message>
        <source>Espécie Movimento:</source>
        <translation>Tipo de Movimiento:</translation>
    </message>
    <message>
        <source>Produção:</source>
        <translation>Producción:</translation>
    </message>
    <message>
        <source>Endereço:</source>
        <translation>Ubicación:</translation>
    </message>
    <message>
        <source>Embalagem:</source>
        <translation>Embalaje:</translation>
    </message>
    <message>
        <source>Listar Somente Caixas em Câmaras Disponíveis para Venda</source>
        <translation>Solo cajas en cámaras disponibles para la venta</translation>
    </message>
    <message>
        <source>Listar Caixas com produção &quot;Bloqueada&quot;</source>
        <translation>Listar cajas con producción &quot;Bloqueada&quot;</translation>
    </message>
    <message>
        <source>Listar Caixas somente com produção &quot;Bloqueada&quot;</source>
        <translation>Listar solo cajas con producción &quot;Bloqueada&quot;</translation>
    </message>
    <message>
        <source>Dias Estoque:</source>
        <translation>Días en Exist.:</translation>
    </message>
    <message>
        <source>0 à 9999</source>
        <translation>0 a 9999</translation>
    </message>
    <message>
        <source>0 à 99999</source>
        <translation>0 a 99999</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Ubicación</translation>
    </message>
    <message>
        <source>Pallet</source>
        <translation>Pallet</translation>
    </message>
    <message>
        <source>Data Produção</source>
        <translation>F. Producción</translation>
    </message>
    <message>
        <source>Data Validade</source>
        <translation>Vencimiento</translation>
    </message>
    <message>
        <source>Etiqueta</source>
        <translation>Etiqueta</translation>
    </message>
    <message>
        <source>Pçs</source>
        <translation>Pzs</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Peso</translation>
    </message>
    <message>
        <source>Total Câmara:</source>
        <translation>Total Cámara:</translation>
    </message>
    <message>
        <source>TOTAL:</source>
        <translation>TOTAL:</translation>
    </message>
    <message>
        <source>Usuário:</source>
        <translation>Usuario:</translation>
    </message>
    <message>
        <source>Emissão</source>
        <translation>Emisión</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <source>SALDO ESTOQUE</source>
        <translation>SALDO EN EXISTENCIA</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Prod.</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Cx</source>
        <translation>Cj</translation>
    </message>
    <message>
        <source>Kg</source>
        <translation>Kg</translation>
    </message>
    <message>
        <source>Média</source>
        <translation>Prom.</translation>
    </message>
    <message>
        <source>Dias Estoque</source>
        <translation>Días Exist.</translation>
    </message>
    <message>
        <source>Não Endereçadas</source>
        <translation>Sin Ubicación</translation>
    </message>
    <message>
        <source>Endereçadas</source>
        <translation>Con Ubicación</translation>
    </message>
    <message>
        <source>TOTAL</source>
        <translation>TOTAL</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Almacén</translation>
    </message>
    <message>
        <source>Etiquetas</source>
        <translation>Etiquetas</translation>
    </message>
    <message>
        <source>Produção</source>
        <translation>Producción</translation>
    </message>
    <message>
        <source>Câmara</source>
        <translation>Cámara</translation>
    </message>
    <message>
        <source>Contrato</source>
        <translation>Contrato</translation>
    </message>
    <message>
        <source>Ordem venda</source>
        <translation>Orden de venta</translation>
    </message>
    <message>
        <source>Numero ref.</source>
        <translation>Ref. cliente</translation>
    </message>
    <message>
        <source>Linha</source>
        <translation>Línea</translation>
    </message>
    <message>
        <source>N.</source>
        <translation>N.º</translation>
    </message>
    <message>
        <source>Embalagem</source>
        <translation>Embalaje</translation>
    </message>
    <message>
        <source>Família:</source>
        <translation>Familia:</translation>
    </message>
    <message>
        <source>Grupo:</source>
        <translation>Grupo:</translation>
    </message>
    <message>
        <source>Classificação Abate</source>
        <translation>Clasificación de Faena</translation>
    </message>
    <message>
        <source>Lote:</source>
        <translation>Lote:</translation>
    </message>
    <message>
        <source>Qtde Caixas</source>
        <translation>Cant. Cajas</translation>
    </message>
    <message>
        <source>Quilos</source>
        <translation>Kilos</translation>
    </message>
    <message>
        <source>Dt. Produção</source>
        <translation>F. Producción</translation>
    </message>
    <message>
        <source>Qtde Dias</source>
        <translation>Cant. Días</translation>
    </message>
    <message>
        <source>SIF</source>
        <translation>SIF</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Total Geral</source>
        <translation>Total General</translation>
    </message>
    <message>
        <source>Nomenclatura:</source>
        <translation>Nomenclatura:</translation>
    </message>
    <message>
        <source>Dias Produção</source>
        <translation>Días Producción</translation>
    </message>
    <message>
        <source>Dias Validade</source>
        <translation>Días Vencim.</translation>
    </message>
    <message>
        <source>Rastreabilidade</source>
        <translation>Trazabilidad</translation>
    </message>
    <message>
        <source>Pc</source>
        <translation>Pz</translation>
    </message>
    <message>
        <source>Quebra:</source>
        <translation>Agrupación:</translation>
    </message>
    <message>
        <source>Analítico</source>
        <translation>Detallado</translation>
    </message>
    <message>
        <source>Sintético</source>
        <translation>Resumido</translation>
    </message>
    <message>
        <source>Agrupar Etiquetas Endereçadas</source>
        <translation>Separar Etiquetas con Ubicación</translation>
    </message>
    <message>
        <source>Lote Abate:</source>
        <translation>Lote de Faena:</translation>
    </message>
    <message>
        <source>Tendal</source>
        <translation>Canal</translation>
    </message>
    <message>
        <source>Desossa</source>
        <translation>Desposte</translation>
    </message>
    <message>
        <source>Miúdos</source>
        <translation>Menudencias</translation>
    </message>
    <message>
        <source>Sub-Produto</source>
        <translation>Subproducto</translation>
    </message>
    <message>
        <source>Tipo Produto:</source>
        <translation>Tipo de Producto:</translation>
    </message>
    <message>
        <source>nenhum</source>
        <translation>ninguno</translation>
    </message>
    <message>
        <source>%1 a %2</source>
        <translation>%1 a %2</translation>
    </message>
    <message>
        <source>%1 à %2</source>
        <translation>%1 a %2</translation>
    </message>
    <message>
        <source>Somente Caixas em Câmaras Disponíveis para Venda</source>
        <translation>Solo cajas en cámaras disponibles para la venta</translation>
    </message>
    <message>
        <source>Produção Bloqueada: Não Listar</source>
        <translation>Producción Bloqueada: No listar</translation>
    </message>
    <message>
        <source>Produção Bloqueada: Lista somente bloqueadas</source>
        <translation>Producción Bloqueada: Solo bloqueadas</translation>
    </message>
    <message>
        <source> (Analítico)</source>
        <translation> (Detallado)</translation>
    </message>
    <message>
        <source> (Sintético)</source>
        <translation> (Resumido)</translation>
    </message>
    <message>
        <source>Estoque Físico Produto, Data Produção e Validade</source>
        <translation>Existencia por Producto, Producción y Vencimiento</translation>
    </message>
    <message>
        <source>Estoque Físico Produto, Data Produção e SIF</source>
        <translation>Existencia por Producto, Producción y SIF</translation>
    </message>
    <message>
        <source>Estoque Físico por Produto e Data de Produção</source>
        <translation>Existencia Física por Producto y Producción</translation>
    </message>
    <message>
        <source>Rua:</source>
        <translation>Pasillo:</translation>
    </message>
    <message>
        <source>Coluna:</source>
        <translation>Columna:</translation>
    </message>
    <message>
        <source>Nível:</source>
        <translation>Nivel:</translation>
    </message>
    <message>
        <source>Apto:</source>
        <translation>Posición:</translation>
    </message>
    <message>
        <source>Estoque Físico por Contrato</source>
        <translation>Existencia Física por Contrato</translation>
    </message>
    <message>
        <source>Estoque Físico por Linha de Produto</source>
        <translation>Existencia Física por Línea de Producto</translation>
    </message>
    <message>
        <source>Estoque Físico por Câmara</source>
        <translation>Existencia Física por Cámara</translation>
    </message>
    <message>
        <source>Estoque Físico por Data de Produção</source>
        <translation>Existencia Física por Fecha de Producción</translation>
    </message>
    <message>
        <source>Estoque Físico por Código de Rastreabilidade</source>
        <translation>Existencia Física por Código de Trazabilidad</translation>
    </message>
    <message>
        <source>Estoque Físico por Família e Grupo</source>
        <translation>Existencia Física por Familia y Grupo</translation>
    </message>
    <message>
        <source>Estoque Físico por Tipo Conservação</source>
        <translation>Existencia Física por Tipo de Conservación</translation>
    </message>
    <message>
        <source>Estoque Físico por Classificação Abate</source>
        <translation>Existencia Física por Clasificación de Faena</translation>
    </message>
    <message>
        <source>Estoque Físico por Nomenclatura e Linha Produto</source>
        <translation>Existencia Física por Nomenclatura y Línea</translation>
    </message>
    <message>
        <source>Lote Separação</source>
        <translation>Lote de Separación</translation>
    </message>
    <message>
        <source>Estoque Físico por Data de Embalagem / Produção</source>
        <translation>Existencia Física por Embalaje / Producción</translation>
    </message>
    <message>
        <source>Estoque Físico por Almoxarifado</source>
        <translation>Existencia Física por Almacén</translation>
    </message>
    <message>
        <source>Estoque Físico por Almoxarifado (Sintético)</source>
        <translation>Existencia Física por Almacén (Resumido)</translation>
    </message>
    <message>
        <source>Estoque Físico por Classificação Abate (Sintético)</source>
        <translation>Existencia Física por Clasificación de Faena (Resumido)</translation>
    </message>
    <message>
        <source>Estoque Físico por Contrato (Sintético)</source>
        <translation>Existencia Física por Contrato (Resumido)</translation>
    </message>
    <message>
        <source>Estoque Físico por Câmara (Sintético)</source>
        <translation>Existencia Física por Cámara (Resumido)</translation>
    </message>
    <message>
        <source>Estoque Físico por Código de Rastreabilidade (Sintético)</source>
        <translation>Existencia Física por Código de Trazabilidad (Resumido)</translation>
    </message>
    <message>
        <source>Estoque Físico por Data de Embalagem / Produção (Sintético)</source>
        <translation>Existencia Física por Embalaje / Producción (Resumido)</translation>
    </message>
    <message>
        <source>Estoque Físico por Data de Produção (Sintético)</source>
        <translation>Existencia Física por Fecha de Producción (Resumido)</translation>
    </message>
    <message>
        <source>Estoque Físico por Família e Grupo (Sintético)</source>
        <translation>Existencia Física por Familia y Grupo (Resumido)</translation>
    </message>
    <message>
        <source>Estoque Físico por Linha de Produto (Sintético)</source>
        <translation>Existencia Física por Línea de Producto (Resumido)</translation>
    </message>
    <message>
        <source>Estoque Físico por Nomenclatura e Linha Produto (Sintético)</source>
        <translation>Existencia Física por Nomenclatura y Línea (Resumido)</translation>
    </message>
    <message>
        <source>Estoque Físico por Produto e Data de Produção (Sintético)</source>
        <translation>Existencia Física por Producto y Producción (Resumido)</translation>
    </message>
    <message>
        <source>Estoque Físico por Tipo Conservação (Sintético)</source>
        <translation>Existencia Física por Tipo de Conservación (Resumido)</translation>
    </message>
    <message>
        <source>Lote Separação (Sintético)</source>
        <translation>Lote de Separación (Resumido)</translation>
    </message>
    <message>
        <source>EST03</source>
        <translation>EST03</translation>
    </message>
    <message>
        <source>DRAVENOR Software</source>
        <translation>DRAVENOR Software</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>(0) - Todas </source>
        <translation>(0) - Todas </translation>
    </message>
    <message>
        <source>Sem Pallet</source>
        <translation>Sin Pallet</translation>
    </message>
    <message>
        <source>Sem Câmara</source>
        <translation>Sin Cámara</translation>
    </message>
    <message>
        <source>Sem Endereço</source>
        <translation>Sin Ubicación</translation>
    </message>
</context>
<context>
    <name>TDataModule_Library</name>
    <message>
        <source>A senha do papel KORVA_USER não está configurada: defina EST03_ROLE_PASSWORD ou ROLE_PASSWORD no arquivo de configurações &apos;%1&apos;.</source>
        <translation>La contraseña del rol KORVA_USER no está configurada: defina EST03_ROLE_PASSWORD o ROLE_PASSWORD en el archivo de configuración &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>A senha configurada do papel KORVA_USER só pode ter letras, dígitos, &apos;_&apos;, &apos;$&apos; e &apos;#&apos;.</source>
        <translation>La contraseña configurada del rol KORVA_USER solo puede tener letras, dígitos, &apos;_&apos;, &apos;$&apos; y &apos;#&apos;.</translation>
    </message>
</context>
<context>
    <name>TF_Consult_Form5</name>
    <message>
        <source>F_Consult_Form5</source>
        <translation>F_Consult_Form5</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Busca un registro</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Detalles</translation>
    </message>
    <message>
        <source>Exibir detalhes do item selecionado</source>
        <translation>Mostrar detalles del elemento seleccionado</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>Imprimir os dados da consulta</source>
        <translation>Imprimir los datos de la consulta</translation>
    </message>
    <message>
        <source>&amp;Gráfico</source>
        <translation>&amp;Gráfico</translation>
    </message>
    <message>
        <source>Exibir o gráfico da consulta</source>
        <translation>Mostrar el gráfico de la consulta</translation>
    </message>
</context>
<context>
    <name>TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copiar información técnica</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>O banco de dados não conseguiu traduzir esta mensagem de erro:</source>
        <translation>La base de datos no pudo traducir este mensaje de error:</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Intro</translation>
    </message>
</context>
<context>
    <name>TF_Global_Form5</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insertar un título&gt;</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal</name>
    <message>
        <source>Modo de Pesquisa:</source>
        <translation>Modo de búsqueda:</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contenido</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Comienza con</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Termina con</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5Report</name>
    <message>
        <source>Ativos</source>
        <translation>Activos</translation>
    </message>
    <message>
        <source>Inativos</source>
        <translation>Inactivos</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Seleccionar todos</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar todos</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invertir selección</translation>
    </message>
    <message>
        <source>Informe uma das situações, &quot;Ativo&quot; ou &quot;Inativo&quot; !</source>
        <translation>Elija al menos una de las situaciones, &quot;Activo&quot; o &quot;Inactivo&quot;.</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaMultiplaSelecao5</name>
    <message>
        <source>Selecionar &amp;Tudo</source>
        <translation>Seleccionar &amp;todo</translation>
    </message>
</context>
<context>
    <name>TF_Preview</name>
    <message>
        <source>O relatório não foi gerado por completo e não pode ser impresso.</source>
        <translation>El informe no se generó por completo y no se puede imprimir.</translation>
    </message>
    <message>
        <source>Visualização</source>
        <translation>Vista previa</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>Paginação</source>
        <translation>Paginación</translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation>Primera página</translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation>Página anterior</translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation>Página siguiente</translation>
    </message>
    <message>
        <source>Última página</source>
        <translation>Última página</translation>
    </message>
    <message>
        <source>Ir para a página ...</source>
        <translation>Ir a la página ...</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Largura da Página</source>
        <translation>Ancho de la página</translation>
    </message>
    <message>
        <source>Página Inteira</source>
        <translation>Página entera</translation>
    </message>
    <message>
        <source>Tamanho Normal</source>
        <translation>Tamaño normal</translation>
    </message>
    <message>
        <source>Imprime</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Ir para página ...</source>
        <translation>Ir a la página ...</translation>
    </message>
    <message>
        <source>Sair</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Imprimindo</source>
        <translation>Imprimiendo</translation>
    </message>
    <message>
        <source>&amp;Localiza</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Localizar um texto nas páginas (Ctrl+F)</source>
        <translation>Buscar un texto en las páginas (Ctrl+F)</translation>
    </message>
    <message>
        <source>&amp;Grupos</source>
        <translation>&amp;Grupos</translation>
    </message>
    <message>
        <source>Mostrar ou ocultar os grupos do relatório</source>
        <translation>Mostrar u ocultar los grupos del informe</translation>
    </message>
    <message>
        <source>Localizar ...</source>
        <translation>Buscar ...</translation>
    </message>
    <message>
        <source>Localizar próxima</source>
        <translation>Buscar siguiente</translation>
    </message>
    <message>
        <source>Localizar anterior</source>
        <translation>Buscar anterior</translation>
    </message>
    <message>
        <source>Grupos do relatório</source>
        <translation>Grupos del informe</translation>
    </message>
</context>
<context>
    <name>TF_Print_Form5</name>
    <message>
        <source>Relatorio</source>
        <translation>Informe</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;Ver</translation>
    </message>
    <message>
        <source>Exibir o relatório em vídeo</source>
        <translation>Ver el informe en pantalla</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>E&amp;xportar</source>
        <translation>E&amp;xportar</translation>
    </message>
    <message>
        <source>Exportar</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>&amp;Envia</source>
        <translation>&amp;Enviar</translation>
    </message>
    <message>
        <source>Enviar E-mail</source>
        <translation>Enviar correo</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>O Arquivo informado já existe. 
Deseja sobrescrever o arquivo existente?</source>
        <translation>El archivo indicado ya existe. 
¿Desea sobrescribirlo?</translation>
    </message>
    <message>
        <source>Relatório exportado com sucesso</source>
        <translation>Informe exportado con éxito</translation>
    </message>
    <message>
        <source>Exportação concluída! 
Deseja visualizar a planilha?</source>
        <translation>¡Exportación concluida! 
¿Desea ver la hoja de cálculo?</translation>
    </message>
    <message>
        <source>.:: Processo Concluído ::.</source>
        <translation>.:: Proceso Terminado ::.</translation>
    </message>
    <message>
        <source>Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.</source>
        <translation>¡Error al generar el archivo! Verifique si está instalado Office u OpenOffice.</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo &quot;%1&quot;: %2</source>
        <translation>No fue posible guardar el archivo &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Não foi possível iniciar o Microsoft Excel ou o OpenOffice.
Verifique se algum destes softwares estão instalado!</source>
        <translation>No fue posible iniciar Microsoft Excel u OpenOffice.
¡Verifique si alguno de estos programas está instalado!</translation>
    </message>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Advertencia ::.</translation>
    </message>
    <message>
        <source>Caminho inválido: &quot;%1&quot;.</source>
        <translation>Ruta inválida: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; é uma pasta, não um arquivo.</source>
        <translation>&quot;%1&quot; es una carpeta, no un archivo.</translation>
    </message>
    <message>
        <source>A pasta &quot;%1&quot; não existe.</source>
        <translation>La carpeta &quot;%1&quot; no existe.</translation>
    </message>
    <message>
        <source>Não foi possível criar um arquivo na pasta &quot;%1&quot;: %2</source>
        <translation>No fue posible crear un archivo en la carpeta &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>A consulta tem mais linhas do que cabem numa planilha (%1).</source>
        <translation>La consulta tiene más líneas de las que caben en una hoja de cálculo (%1).</translation>
    </message>
    <message>
        <source>Exportando</source>
        <translation>Exportando</translation>
    </message>
    <message>
        <source>Gerando páginas: %1</source>
        <translation>Generando páginas: %1</translation>
    </message>
    <message>
        <source>Imprimindo página %1 de %2</source>
        <translation>Imprimiendo página %1 de %2</translation>
    </message>
    <message>
        <source>Gravando página %1 de %2</source>
        <translation>Grabando página %1 de %2</translation>
    </message>
    <message>
        <source>Gravando linha %1 de %2</source>
        <translation>Grabando fila %1 de %2</translation>
    </message>
    <message>
        <source>A planilha foi salva em: %1</source>
        <translation>La planilla se guardó en: %1</translation>
    </message>
</context>
<context>
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Inconsistencias Contables</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
</context>
<context>
    <name>TF_REstoqueGeral</name>
    <message>
        <source>EST03 - Estoque Físico de Produto Acabado</source>
        <translation>EST03 - Existencia Física de Producto Terminado</translation>
    </message>
    <message>
        <source>&lt;Sem Câmara&gt;</source>
        <translation>&lt;Sin Cámara&gt;</translation>
    </message>
    <message>
        <source> &lt;Sem Contrato&gt;</source>
        <translation> &lt;Sin Contrato&gt;</translation>
    </message>
    <message>
        <source>por Linha de Produto</source>
        <translation>por Línea de Producto</translation>
    </message>
    <message>
        <source>por Contrato</source>
        <translation>por Contrato</translation>
    </message>
    <message>
        <source>por Data de Produção</source>
        <translation>por Fecha de Producción</translation>
    </message>
    <message>
        <source>por Data de Embalagem e Data de Produção</source>
        <translation>por Fecha de Embalaje y Fecha de Producción</translation>
    </message>
    <message>
        <source>por Produto e Data de Produção</source>
        <translation>por Producto y Fecha de Producción</translation>
    </message>
    <message>
        <source>por Câmara</source>
        <translation>por Cámara</translation>
    </message>
    <message>
        <source>por Código de Rastreabilidade</source>
        <translation>por Código de Trazabilidad</translation>
    </message>
    <message>
        <source>por Produto, Data de Produção e Validade</source>
        <translation>por Producto, Fecha de Producción y Vencimiento</translation>
    </message>
    <message>
        <source>por Produto, Data de Produção e SIF</source>
        <translation>por Producto, Fecha de Producción y SIF</translation>
    </message>
    <message>
        <source>por Família e Grupo</source>
        <translation>por Familia y Grupo</translation>
    </message>
    <message>
        <source>por Tipo Conversão</source>
        <translation>por Tipo de Conservación</translation>
    </message>
    <message>
        <source>por Classificação Abate</source>
        <translation>por Clasificación de Faena</translation>
    </message>
    <message>
        <source>por Nomenclatura e Linha de Produto</source>
        <translation>por Nomenclatura y Línea de Producto</translation>
    </message>
    <message>
        <source>Não existe dados para Impressão</source>
        <translation>No hay datos para imprimir</translation>
    </message>
    <message>
        <source>por Lote Separação</source>
        <translation>por Lote de Separación</translation>
    </message>
    <message>
        <source>por Camara e Endereço</source>
        <translation>por Cámara y Ubicación</translation>
    </message>
    <message>
        <source>Atenção! Para os parâmetros informados não existe dados para ser impresso!</source>
        <translation>¡Atención! No hay datos para imprimir con los filtros indicados.</translation>
    </message>
    <message>
        <source>por Almoxarifado</source>
        <translation>por Almacén</translation>
    </message>
    <message>
        <source>Período de Produção inválido!</source>
        <translation>¡Período de producción inválido!</translation>
    </message>
    <message>
        <source>Período de Embalagem inválido!</source>
        <translation>¡Período de embalaje inválido!</translation>
    </message>
    <message>
        <source>ATENÇÃO! É necessário informar a quantidade de Dias Estoque Inicial. Por favor verifique.</source>
        <translation>¡ATENCIÓN! Indique desde cuántos días en existencia. Por favor verifique.</translation>
    </message>
    <message>
        <source>ATENÇÃO! É necessário informar a quantidade de Dias Estoque Final. Por favor verifique.</source>
        <translation>¡ATENCIÓN! Indique hasta cuántos días en existencia. Por favor verifique.</translation>
    </message>
    <message>
        <source>ATENÇÃO! A quantidade de Dias Estoque Final não pode ser menor que a quantidade de Dias Estoque Inicial. Por favor verifique.</source>
        <translation>¡ATENCIÓN! Los días en existencia finales no pueden ser menos que los iniciales. Por favor verifique.</translation>
    </message>
    <message>
        <source>Campo Inválido: </source>
        <translation>Campo inválido: </translation>
    </message>
    <message>
        <source>OPERAÇÃO NÃO PERMITIDA!  Não é possivel utilizar a opção de Filtro por Data Base existem etiquetas expedidas ou canceladas sem registro no campo data movimentação saída</source>
        <translation>¡OPERACIÓN NO PERMITIDA!  No es posible usar el filtro por Fecha Base: hay etiquetas despachadas o canceladas sin fecha de movimiento de salida</translation>
    </message>
    <message>
        <source>ATENÇÃO! É necessário informar o Mix de Produto. Por favor verifique.</source>
        <translation>¡ATENCIÓN! Indique el Mix de Productos. Por favor verifique.</translation>
    </message>
    <message>
        <source>ATENÇÃO! A quebra por Classificação Abate só é possível para produtos do tipo Tendal.</source>
        <translation>¡ATENCIÓN! La agrupación por Clasificación de Faena solo es posible para productos de tipo Canal.</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>&lt;Todas&gt;</source>
        <translation>&lt;Todas&gt;</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Almacén</translation>
    </message>
    <message>
        <source>&lt;Todos&gt;</source>
        <translation>&lt;Todos&gt;</translation>
    </message>
    <message>
        <source>Linha de Produto</source>
        <translation>Línea de Producto</translation>
    </message>
    <message>
        <source>Câmara</source>
        <translation>Cámara</translation>
    </message>
    <message>
        <source>Contrato</source>
        <translation>Contrato</translation>
    </message>
    <message>
        <source>Tipo Conservação</source>
        <translation>Tipo de Conservación</translation>
    </message>
    <message>
        <source>Código Produto</source>
        <translation>Código de Producto</translation>
    </message>
    <message>
        <source>SIF</source>
        <translation>SIF</translation>
    </message>
    <message>
        <source>Tipo Produto</source>
        <translation>Tipo de Producto</translation>
    </message>
    <message>
        <source>a</source>
        <translation>a</translation>
    </message>
    <message>
        <source>Dias Estoque</source>
        <translation>Días en Existencia</translation>
    </message>
    <message>
        <source>à</source>
        <translation>a</translation>
    </message>
    <message>
        <source>Espécie Movimento</source>
        <translation>Tipo de Movimiento</translation>
    </message>
    <message>
        <source>Lote Abate</source>
        <translation>Lote de Faena</translation>
    </message>
    <message>
        <source>Quebra</source>
        <translation>Agrupación</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Ubicación</translation>
    </message>
    <message>
        <source>    Mix de Produto</source>
        <translation>    Mix de Productos</translation>
    </message>
    <message>
        <source>Tendal</source>
        <translation>Canal</translation>
    </message>
    <message>
        <source>Desossa</source>
        <translation>Desposte</translation>
    </message>
    <message>
        <source>Miúdos</source>
        <translation>Menudencias</translation>
    </message>
    <message>
        <source>Sub-Produto</source>
        <translation>Subproducto</translation>
    </message>
    <message>
        <source>           Data Base</source>
        <translation>           Fecha Base</translation>
    </message>
    <message>
        <source>    Data Produção</source>
        <translation>    Fecha de Producción</translation>
    </message>
    <message>
        <source> Data Embalagem</source>
        <translation> Fecha de Embalaje</translation>
    </message>
    <message>
        <source>Listar Somente Caixas em Câmaras Disponíveis para Venda</source>
        <translation>Listar solo cajas en cámaras disponibles para la venta</translation>
    </message>
    <message>
        <source>Produção Bloqueada</source>
        <translation>Producción Bloqueada</translation>
    </message>
    <message>
        <source>Rua</source>
        <translation>Pasillo</translation>
    </message>
    <message>
        <source>Coluna</source>
        <translation>Columna</translation>
    </message>
    <message>
        <source>Nível</source>
        <translation>Nivel</translation>
    </message>
    <message>
        <source>Apto</source>
        <translation>Posición</translation>
    </message>
    <message>
        <source>Opção</source>
        <translation>Opción</translation>
    </message>
    <message>
        <source>Analítico</source>
        <translation>Detallado</translation>
    </message>
    <message>
        <source>Sintético</source>
        <translation>Resumido</translation>
    </message>
    <message>
        <source>Ordem Código</source>
        <translation>Por Código</translation>
    </message>
    <message>
        <source>Ordem Alfabética</source>
        <translation>Alfabético</translation>
    </message>
    <message>
        <source>Agrupar Etiquetas Endereçadas</source>
        <translation>Separar Etiquetas con Ubicación</translation>
    </message>
    <message>
        <source>Almoxarifado não localizado!</source>
        <translation>¡Almacén no encontrado!</translation>
    </message>
    <message>
        <source>..:: Atenção ::..</source>
        <translation>..:: Atención ::..</translation>
    </message>
    <message>
        <source>Produto não encontrado para esta linha ou não cadastrado no sistema!</source>
        <translation>¡Producto no encontrado en esta línea o no registrado!</translation>
    </message>
    <message>
        <source>Mix de Produto não encontrado ou não cadastrado no sistema!</source>
        <translation>¡Mix de Productos no encontrado o no registrado!</translation>
    </message>
    <message>
        <source>Endereço inválido ou não cadastrado.</source>
        <translation>Ubicación inválida o no registrada.</translation>
    </message>
    <message>
        <source>Listar</source>
        <translation>Listar</translation>
    </message>
    <message>
        <source>Não Listar</source>
        <translation>No listar</translation>
    </message>
    <message>
        <source>Lista somente bloqueadas</source>
        <translation>Solo bloqueadas</translation>
    </message>
    <message>
        <source>Imprimindo</source>
        <translation>Imprimiendo</translation>
    </message>
    <message>
        <source>Mix de Produto</source>
        <translation>Mix de Producto</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; não é um código válido.</source>
        <translation>%1: &quot;%2&quot; no es un código válido.</translation>
    </message>
    <message>
        <source>Empresa %1 não cadastrada.</source>
        <translation>Empresa %1 no registrada.</translation>
    </message>
    <message>
        <source>Linha de Produto %1 não cadastrada.</source>
        <translation>Línea de Producto %1 no registrada.</translation>
    </message>
    <message>
        <source>Câmara %1 não cadastrada.</source>
        <translation>Cámara %1 no registrada.</translation>
    </message>
    <message>
        <source>Contrato %1 não cadastrado.</source>
        <translation>Contrato %1 no registrado.</translation>
    </message>
    <message>
        <source>Tipo Conservação %1 não cadastrado.</source>
        <translation>Tipo de Conservación %1 no registrado.</translation>
    </message>
</context>
<context>
    <name>TF_RelatorioExportar</name>
    <message>
        <source>Exportar</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Formato</source>
        <translation>Formato</translation>
    </message>
    <message>
        <source>Caminho</source>
        <translation>Ruta</translation>
    </message>
    <message>
        <source>Sa&amp;lvar</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <source>Salvar</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Planilha do Excel (*.xlsx);;Todos os arquivos (*)</source>
        <translation>Hoja de cálculo de Excel (*.xlsx);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Não foi informado o caminho para salvar o arquivo. Por favor, verifique!</source>
        <translation>No se indicó dónde guardar el archivo. ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Não há relatório para exportar.</source>
        <translation>No hay informe para exportar.</translation>
    </message>
    <message>
        <source>Não há dados para exportar.</source>
        <translation>No hay datos para exportar.</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cerrar la ventana</translation>
    </message>
</context>
<context>
    <name>est03::forms::LookupDialog</name>
    <message>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Busca un registro</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Tabla</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>Mi&amp;núsculas</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Idéntico</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Comienza con</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Termina con</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Contiene</translation>
    </message>
    <message>
        <source>Informe uma data válida (dd/mm/aaaa) para pesquisar a coluna &quot;%1&quot;.</source>
        <translation>Ingrese una fecha válida (dd/mm/aaaa) para buscar en la columna &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Informe um número válido para pesquisar a coluna &quot;%1&quot;.</source>
        <translation>Ingrese un número válido para buscar en la columna &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>est03::output::PreviewFindBar</name>
    <message>
        <source>Localizar:</source>
        <translation>Buscar:</translation>
    </message>
    <message>
        <source>Anterior</source>
        <translation>Anterior</translation>
    </message>
    <message>
        <source>Ocorrência anterior (Shift+F3)</source>
        <translation>Coincidencia anterior (Mayús+F3)</translation>
    </message>
    <message>
        <source>Próxima</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>Próxima ocorrência (F3)</source>
        <translation>Coincidencia siguiente (F3)</translation>
    </message>
    <message>
        <source>Diferenciar maiúsculas e minúsculas</source>
        <translation>Distinguir mayúsculas y minúsculas</translation>
    </message>
    <message>
        <source>Fechar a busca (Esc)</source>
        <translation>Cerrar la búsqueda (Esc)</translation>
    </message>
    <message>
        <source>Nenhuma ocorrência</source>
        <translation>Ninguna coincidencia</translation>
    </message>
    <message>
        <source>%1 de %2</source>
        <translation>%1 de %2</translation>
    </message>
</context>
<context>
    <name>est03::output::PreviewOutline</name>
    <message>
        <source>Grupos</source>
        <translation>Grupos</translation>
    </message>
    <message>
        <source>Página</source>
        <translation>Página</translation>
    </message>
    <message>
        <source>Clique num grupo para ir à página onde ele começa</source>
        <translation>Haga clic en un grupo para ir a la página donde empieza</translation>
    </message>
</context>
<context>
    <name>est03::report::PageViewer</name>
    <message>
        <source>Geração interrompida por um erro: %1</source>
        <translation>Generación interrumpida por un error: %1</translation>
    </message>
    <message>
        <source>O relatório não foi gerado por completo e não pode ser impresso.</source>
        <translation>El informe no se generó por completo y no se puede imprimir.</translation>
    </message>
    <message>
        <source>Gerando páginas...</source>
        <translation>Preparando páginas...</translation>
    </message>
    <message>
        <source>Página %1 - %2 páginas geradas...</source>
        <translation>Página %1 - %2 páginas listas...</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Página %1 de %2</translation>
    </message>
</context>
<context>
    <name>est03::ui::ProgressDialog</name>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
</context>
</TS>
