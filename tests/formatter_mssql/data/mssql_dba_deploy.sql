-- A deployment and DBA script of an order system: guarded drops, a temporal table with computed
-- and sparse columns, filtered, columnstore and XML indexes, a procedure with an OUTPUT
-- parameter, TRY/CATCH and a transaction, a cursor loop with sp_executesql, MERGE with OUTPUT,
-- a recursive CTE with window functions, APPLY, OPENJSON, PIVOT, FOR XML and FOR JSON, then
-- views, functions, a trigger, sequences, security and maintenance. Cases between lines "@@@@".
@@@@
IF OBJECT_ID(N'dbo.Orders', N'U') IS NOT NULL
    DROP TABLE dbo.Orders;
GO
@@@@
CREATE TABLE dbo.Orders
(
    OrderID int IDENTITY(1,1) NOT NULL CONSTRAINT PK_Orders PRIMARY KEY CLUSTERED,
    CustomerID int NOT NULL,
    OrderDate datetime2(3) NOT NULL CONSTRAINT DF_Orders_Date DEFAULT (SYSUTCDATETIME()),
    Total decimal(12,2) NOT NULL,
    TaxRate decimal(5,4) SPARSE NULL,
    GrandTotal AS (Total * (1 + ISNULL(TaxRate, 0))) PERSISTED,
    Notes nvarchar(max) NULL,
    ValidFrom datetime2 GENERATED ALWAYS AS ROW START HIDDEN NOT NULL,
    ValidTo datetime2 GENERATED ALWAYS AS ROW END HIDDEN NOT NULL,
    PERIOD FOR SYSTEM_TIME (ValidFrom, ValidTo)
)
WITH (SYSTEM_VERSIONING = ON (HISTORY_TABLE = dbo.OrdersHistory));
GO
@@@@
CREATE NONCLUSTERED INDEX IX_Orders_Customer ON dbo.Orders (CustomerID, OrderDate DESC) INCLUDE (Total) WHERE Total > 0 WITH (ONLINE = ON, FILLFACTOR = 90);
GO
@@@@
CREATE NONCLUSTERED COLUMNSTORE INDEX NCCI_Orders ON dbo.Orders (CustomerID, Total, OrderDate);
GO
@@@@
CREATE PRIMARY XML INDEX PXI_Docs ON dbo.Docs (Body);
GO
@@@@
CREATE XML INDEX SXI_Docs_Path ON dbo.Docs (Body) USING XML INDEX PXI_Docs FOR PATH;
GO
@@@@
CREATE OR ALTER PROCEDURE dbo.usp_AddOrder
    @CustomerID int,
    @Total decimal(12,2),
    @OrderID int OUTPUT
AS
BEGIN
    SET NOCOUNT ON;
    SET XACT_ABORT ON;
    BEGIN TRY
        BEGIN TRANSACTION;
        INSERT INTO dbo.Orders (CustomerID, Total) VALUES (@CustomerID, @Total);
        SET @OrderID = SCOPE_IDENTITY();
        COMMIT TRANSACTION;
    END TRY
    BEGIN CATCH
        IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION;
        DECLARE @msg nvarchar(2048) = ERROR_MESSAGE();
        RAISERROR(@msg, 16, 1);
        THROW;
    END CATCH
END;
GO
@@@@
DECLARE @t TABLE (id int PRIMARY KEY, name nvarchar(50));
CREATE TABLE #work (id int NOT NULL, qty int);
DECLARE c CURSOR LOCAL FAST_FORWARD FOR SELECT OrderID FROM dbo.Orders;
OPEN c;
FETCH NEXT FROM c INTO @id;
WHILE @@FETCH_STATUS = 0
BEGIN
    EXEC sp_executesql N'UPDATE dbo.Orders SET Notes = @n WHERE OrderID = @id', N'@n nvarchar(100), @id int', @n = N'x', @id = @id;
    FETCH NEXT FROM c INTO @id;
END
CLOSE c;
DEALLOCATE c;
GO
@@@@
MERGE dbo.Orders AS tgt
USING (SELECT CustomerID, SUM(Total) AS Total FROM #work GROUP BY CustomerID) AS src
ON tgt.CustomerID = src.CustomerID
WHEN MATCHED THEN UPDATE SET tgt.Total = src.Total
WHEN NOT MATCHED BY TARGET THEN INSERT (CustomerID, Total) VALUES (src.CustomerID, src.Total)
WHEN NOT MATCHED BY SOURCE THEN DELETE
OUTPUT $action, inserted.OrderID, deleted.OrderID INTO @log (act, newid, oldid);
GO
@@@@
WITH tree AS (
    SELECT EmployeeID, ManagerID, 0 AS lvl FROM dbo.Employees WHERE ManagerID IS NULL
    UNION ALL
    SELECT e.EmployeeID, e.ManagerID, t.lvl + 1 FROM dbo.Employees e JOIN tree t ON e.ManagerID = t.EmployeeID
)
SELECT EmployeeID, lvl, ROW_NUMBER() OVER (PARTITION BY lvl ORDER BY EmployeeID) AS rn,
       STRING_AGG(CAST(EmployeeID AS varchar(10)), ',') WITHIN GROUP (ORDER BY EmployeeID) AS ids
FROM tree
GROUP BY EmployeeID, lvl
ORDER BY lvl OFFSET 10 ROWS FETCH NEXT 20 ROWS ONLY
OPTION (MAXRECURSION 100);
GO
@@@@
SELECT p.Name, x.Qty FROM dbo.Products p CROSS APPLY (SELECT TOP (1) Qty FROM dbo.Stock s WHERE s.ProductID = p.ProductID ORDER BY s.At DESC) x
OUTER APPLY OPENJSON(p.Attrs) WITH (Color nvarchar(20) '$.color', Size int '$.size', Tags nvarchar(max) '$.tags' AS JSON) j;
SELECT CustomerID, [2023], [2024] FROM (SELECT CustomerID, YEAR(OrderDate) AS y, Total FROM dbo.Orders) s PIVOT (SUM(Total) FOR y IN ([2023], [2024])) pv;
SELECT o.OrderID, (SELECT i.Sku AS '@sku', i.Qty FROM dbo.Items i WHERE i.OrderID = o.OrderID FOR XML PATH('item'), TYPE) AS items FROM dbo.Orders o FOR JSON PATH, ROOT('orders');
GO
@@@@
CREATE OR ALTER VIEW dbo.vOrderTotals WITH SCHEMABINDING AS SELECT o.CustomerID, COUNT_BIG(*) AS Cnt, SUM(o.Total) AS Total FROM dbo.Orders o GROUP BY o.CustomerID;
GO
@@@@
CREATE UNIQUE CLUSTERED INDEX UCX_vOrderTotals ON dbo.vOrderTotals (CustomerID);
GO
@@@@
CREATE FUNCTION dbo.tvf_OrdersOf (@CustomerID int) RETURNS TABLE WITH SCHEMABINDING AS RETURN (SELECT o.OrderID, o.Total FROM dbo.Orders o WHERE o.CustomerID = @CustomerID);
GO
@@@@
CREATE OR ALTER TRIGGER dbo.trg_Orders_Audit ON dbo.Orders AFTER INSERT, UPDATE AS
BEGIN
    SET NOCOUNT ON;
    IF NOT EXISTS (SELECT 1 FROM inserted) RETURN;
    INSERT INTO dbo.OrderAudit (OrderID, ChangedAt, ChangedBy) SELECT i.OrderID, SYSUTCDATETIME(), SUSER_SNAME() FROM inserted i LEFT JOIN deleted d ON d.OrderID = i.OrderID WHERE d.OrderID IS NULL OR d.Total <> i.Total;
END;
GO
@@@@
CREATE SEQUENCE dbo.InvoiceNo AS bigint START WITH 1000 INCREMENT BY 1 NO CYCLE CACHE 50;
CREATE SYNONYM dbo.Cust FOR Sales.dbo.Customers;
GRANT SELECT, INSERT ON SCHEMA::dbo TO app_writer;
DENY DELETE ON dbo.Orders TO app_writer;
REVOKE EXECUTE ON dbo.usp_AddOrder FROM app_reader CASCADE;
GO
@@@@
ALTER DATABASE Sales SET RECOVERY FULL;
ALTER DATABASE Sales SET READ_COMMITTED_SNAPSHOT ON WITH ROLLBACK IMMEDIATE;
DBCC CHECKDB (N'Sales') WITH NO_INFOMSGS, ALL_ERRORMSGS;
BACKUP DATABASE Sales TO DISK = N'D:\backup\Sales_full.bak' WITH COMPRESSION, INIT, STATS = 10;
BACKUP LOG Sales TO DISK = N'D:\backup\Sales_log.trn' WITH COMPRESSION;
GO
@@@@
SELECT ProductID, Attr, Val FROM (SELECT ProductID, Color, Size FROM dbo.ProductAttrs) p UNPIVOT (Val FOR Attr IN (Color, Size)) AS u;
SELECT NEXT VALUE FOR dbo.InvoiceNo AS InvoiceNo;
UPDATE TOP (100) o SET o.Notes = CONCAT(o.Notes, N' (archived)') OUTPUT inserted.OrderID INTO #archived FROM dbo.Orders o WHERE o.OrderDate < DATEADD(year, -3, SYSUTCDATETIME());
DELETE FROM dbo.Orders OUTPUT deleted.* INTO dbo.OrdersArchive WHERE OrderID IN (SELECT OrderID FROM #archived);
SELECT * FROM dbo.Orders FOR SYSTEM_TIME AS OF '2024-01-01T00:00:00' WHERE CustomerID = 7;
GO
@@@@
DROP TABLE IF EXISTS #work;
DROP PROCEDURE IF EXISTS dbo.usp_Old;
TRUNCATE TABLE dbo.Staging;
WAITFOR DELAY '00:00:05';
PRINT N'done';
GO
